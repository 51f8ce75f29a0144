#pragma once

#include "CLineEditBase.h"

class QHBoxLayout;
class QLabel;

// The search box of the application centre, the applications panel and the
// favourites window: a skinned line edit whose right end shows, once the
// box is switched on with initUi, the search glyph while the text is empty
// and a clear glyph while it is not; a click on the clear glyph empties the
// box. Clicking into a box that holds text selects all of it.
class CSearchLineEditEx : public CLineEditBase
{
    Q_OBJECT

public:
    explicit CSearchLineEditEx(QWidget *parent = nullptr);

    // Shows the glyph and lets it follow the text.
    void initUi();
    // 1 does what initUi does; any other mode nothing.
    void setSearchMode(int mode);
    // Empties the box without reporting the empty text.
    void clearSilently();
    // Whether the empty box shows the search glyph; read by initUi and
    // at each change of the text.
    void setShowSearchIcon(bool show);

    void updateStyle();

signals:
    void signal_setSelectAll();

public slots:
    void slot_changeSearchBtnImg(const QString &strCurSearchStr);
    // Deselects a selection, else selects all.
    void slot_setSelectAll();
    void slot_TextChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void createSearchLabel();
    void showGlyph(int glyph, int pixelSize);

    QHBoxLayout *m_layout = nullptr;
    QLabel *m_searchBtn = nullptr;
    bool m_emitEmptyText = true;
    bool m_showSearchIcon = true;
};
