#pragma once

#include <QString>
#include <QThread>

// Builds the theme list and the chat-bubble pack list once per run, off the
// GUI thread, and publishes each into the global data, where the skin window
// and the main window read them.
//
// The themes are the three built-in ones followed by those of the theme pack
// file for the interface language; the bubble packs are those of the bubble
// pack file. A pack file that is missing or unreadable is logged; the
// built-in themes are published all the same, so the skin window always has
// them and a saved built-in skin still applies. The global data hands each
// list over under its lock: a reader sees the earlier list or the whole new
// one.
class CLoadDefaultDataThread : public QThread
{
    Q_OBJECT

public:
    explicit CLoadDefaultDataThread(QObject *parent = nullptr);
    // Waits for a load still running, so the object can go at any time.
    ~CLoadDefaultDataThread() override;

    void startLoad();

    // The two steps of a run, in its order; each publishes its list.
    void loadSkinThemes();
    void loadChatBubbles();

    // "Resources/NewThemes/SkinTheme_<language>.xml", the name without a
    // suffix for an empty language; relative to the program folder.
    static QString themePackFile(const QString &language);
    static QString bubblePackFile(const QString &language);

protected:
    void run() override;
};
