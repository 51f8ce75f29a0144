/*
 * Tests CTextEditEx in five areas: its scaled font and skin-built style sheet, and its context
 * menu's entries, shortcuts and enabled states for a given content, selection and clipboard. It
 * also covers paste either inserting text or only emitting signal_paste, and Enter/Leave events
 * that reapply the skin sheet unless setKeepStyle is on. init installs a skin with distinct edit
 * background and border colours, and sheet() rebuilds the exact expected text so restyling can be
 * compared string for string. The last test shows the menu for real and drives it from a zero
 * timer, which runs inside the popup's own event loop.
 */
#include "CGlobalData.h"
#include "CMenuEx.h"
#include "CTestRunner.h"
#include "CTextEditEx.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

SysUIData textEditSkin(const QString &background)
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setEditBgColor(background);
    // Only the background varies between calls; the border #020202 and hover border #030303 stay
    // fixed so sheet() can match them.
    skin.setEditBorderColor(QStringLiteral("#020202"));
    skin.setEditHoverBorderColor(QStringLiteral("#030303"));
    return skin;
}

QString sheet(const QString &background)
{
    // For example, sheet("#010101") expects background-color:#010101 together with the fixed
    // border colours above.
    return QStringLiteral("QTextEdit{border-radius:2px;background-color:%1;border:1px solid #020202;"
                          "color:#333333;}QTextEdit::hover{border: 1px solid #030303;}")
        .arg(background);
}

// Counts the crossings that get past the edit's own filter.
class CrossingCounter : public CTextEditEx
{
public:
    int crossings = 0;

protected:
    // Any Enter or Leave that reaches these overrides raises the count; the edit is expected to
    // consume both before they get here.
    void enterEvent(QEvent *) override { ++crossings; }
    void leaveEvent(QEvent *) override { ++crossings; }
};

void cross(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

void setClipboard(const QString &kind)
{
    // Any kind other than text, html or image, such as "none", leaves an empty QMimeData.
    // setMimeData takes ownership of the object.
    auto *data = new QMimeData;
    if (kind == QLatin1String("text"))
        data->setText(QStringLiteral("pasted"));
    else if (kind == QLatin1String("html"))
        data->setHtml(QStringLiteral("<b>pasted</b>"));
    else if (kind == QLatin1String("image"))
        data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QApplication::clipboard()->setMimeData(data);
}

QImage smallImage()
{
    // A small picture, so inserted images give the document image content to select.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

} // namespace

class TstTextEditEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fontAndStyle();
    void menuEntries();
    void menuEnabledStates_data();
    void menuEnabledStates();
    void pasteEntry_data();
    void pasteEntry();
    void crossingsRestyleUnlessKept();
    void contextMenuShowsAndGoes();

private:
    CGlobalData m_data;
};

void TstTextEditEx::init()
{
    m_data.setSysUIData(textEditSkin(QStringLiteral("#010101")));
    CommonFun::setGlobalData(&m_data);
}

void TstTextEditEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstTextEditEx::fontAndStyle()
{
    dpiSetFactor(2.0);
    CTextEditEx edit;
    // At factor 2 the font's pixel size is 24.
    QCOMPARE(edit.font().pixelSize(), 24);
    // The sheet's pixels stay unscaled.
    QCOMPARE(edit.styleSheet(), sheet(QStringLiteral("#010101")));
}

void TstTextEditEx::menuEntries()
{
    CTextEditEx edit;
    // The menu is parented to the edit but deleted by the scoped pointer. Declared after edit, it
    // is destroyed first and leaves the edit's children as it goes.
    QScopedPointer<CMenuEx> menu(edit.createContextMenu());
    QCOMPARE(menu->parent(), &edit);
    QVERIFY(menu->styleSheet().contains(QStringLiteral("padding-left:15px")));
    const QList<QAction *> actions = menu->actions();
    QStringList texts;
    QList<QKeySequence> shortcuts;
    for (QAction *action : actions) {
        texts << action->text();
        shortcuts << action->shortcut();
    }
    // Entry order is cut, copy, paste, clear, select all; only cut, copy and select all carry
    // standard shortcuts.
    QCOMPARE(texts, (QStringList{ "cut", "duplicate", "paste", "clear", "allSelect" }));
    QCOMPARE(shortcuts, (QList<QKeySequence>{ QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Copy),
                                              QKeySequence(), QKeySequence(),
                                              QKeySequence(QKeySequence::SelectAll) }));
}

void TstTextEditEx::menuEnabledStates_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("clipboard");
    // cut, copy, paste, clear, select all
    QTest::addColumn<QList<bool>>("enabled");

    using L = QList<bool>;
    // Paste is enabled for text or html on the clipboard but not for an image. Clear and select
    // all need content, and cut and copy need selected text, which images alone do not give.
    QTest::newRow("empty, empty clipboard") << "" << false << "none" << L{ false, false, false, false, false };
    QTest::newRow("empty, text clipboard") << "" << false << "text" << L{ false, false, true, false, false };
    QTest::newRow("html clipboard") << "" << false << "html" << L{ false, false, true, false, false };
    QTest::newRow("image clipboard") << "" << false << "image" << L{ false, false, false, false, false };
    QTest::newRow("text, no selection") << "words" << false << "none" << L{ false, false, false, true, true };
    QTest::newRow("text selected") << "words" << true << "text" << L{ true, true, true, true, true };
    QTest::newRow("only images selected") << "images" << true << "none" << L{ false, false, false, true, true };
    QTest::newRow("text and image selected") << "mixed" << true << "none" << L{ true, true, false, true, true };
}

void TstTextEditEx::menuEnabledStates()
{
    QFETCH(QString, content);
    QFETCH(bool, selectAll);
    QFETCH(QString, clipboard);
    QFETCH(QList<bool>, enabled);
    CTextEditEx edit;
    // Edits made through this cursor go straight into the edit's document.
    QTextCursor cursor = edit.textCursor();
    if (content == QLatin1String("words")) {
        cursor.insertText(QStringLiteral("two words"));
    } else if (content == QLatin1String("images")) {
        cursor.insertImage(smallImage());
        cursor.insertImage(smallImage());
    } else if (content == QLatin1String("mixed")) {
        cursor.insertImage(smallImage());
        cursor.insertText(QStringLiteral("x"));
    }
    if (selectAll)
        edit.selectAll();
    // Clipboard and selection are both in place before the menu is created and its states are
    // read.
    setClipboard(clipboard);

    QScopedPointer<CMenuEx> menu(edit.createContextMenu());
    QList<bool> states;
    for (QAction *action : menu->actions())
        states << action->isEnabled();
    QCOMPARE(states, enabled);
}

void TstTextEditEx::pasteEntry_data()
{
    QTest::addColumn<bool>("bySignal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("emitted");

    QTest::newRow("pastes") << false << "pasted" << 0;
    QTest::newRow("by signal, inserts nothing") << true << "" << 1;
}

void TstTextEditEx::pasteEntry()
{
    QFETCH(bool, bySignal);
    QFETCH(QString, text);
    QFETCH(int, emitted);
    CTextEditEx edit;
    edit.setPasteBySignal(bySignal);
    setClipboard(QStringLiteral("text"));
    QSignalSpy paste(&edit, &CTextEditEx::signal_paste);
    QScopedPointer<CMenuEx> menu(edit.createContextMenu());
    // Entry 2 is paste. With setPasteBySignal(true) the edit stays empty and signal_paste is
    // emitted once; otherwise the clipboard text is inserted and nothing is emitted.
    menu->actions().at(2)->trigger();
    QCOMPARE(edit.toPlainText(), text);
    QCOMPARE(paste.count(), emitted);
}

void TstTextEditEx::crossingsRestyleUnlessKept()
{
    CrossingCounter edit;
    // The skin changes after construction, and the Enter rebuilds the sheet from the current skin,
    // #0a0a0a.
    m_data.setSysUIData(textEditSkin(QStringLiteral("#0a0a0a")));
    cross(&edit, QEvent::Enter);
    QCOMPARE(edit.styleSheet(), sheet(QStringLiteral("#0a0a0a")));

    // With keep style on, the custom sheet survives both crossings despite the new skin.
    edit.setKeepStyle(true);
    edit.setStyleSheet(QStringLiteral("QTextEdit{color:red;}"));
    m_data.setSysUIData(textEditSkin(QStringLiteral("#0b0b0b")));
    cross(&edit, QEvent::Leave);
    cross(&edit, QEvent::Enter);
    QCOMPARE(edit.styleSheet(), QStringLiteral("QTextEdit{color:red;}"));
    // Consumed either way.
    QCOMPARE(edit.crossings, 0);
}

void TstTextEditEx::contextMenuShowsAndGoes()
{
    CTextEditEx edit;
    edit.setPlainText(QStringLiteral("abc"));
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QPointer<CMenuEx> shown;
    bool selectAllEnabled = false;
    // This fires inside the menu's own event loop. It records whether select all is enabled,
    // triggers it and closes the popup, so sendEvent below can return.
    QTimer::singleShot(0, &edit, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        shown = qobject_cast<CMenuEx *>(popup);
        if (shown) {
            selectAllEnabled = shown->actions().last()->isEnabled();
            shown->actions().last()->trigger();
        }
        if (popup)
            popup->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit.viewport(), &event);
    QVERIFY(selectAllEnabled);
    // The pointer was set inside the timer, yet it is null now, so the menu was deleted once it
    // closed.
    QVERIFY(shown.isNull());
    // Triggering select all selected the whole text "abc".
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("abc"));
}

ORVANE_TEST_MAIN(TstTextEditEx)
#include "tst_texteditex.moc"
