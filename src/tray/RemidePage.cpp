/*
 * Shows a frameless, draggable window of reminder pages: birthday and hire anniversary cards with
 * server text, and event pictures that can open a link. setReminderList rebuilds the pages,
 * skipping any reminder that the settings list as already shown, and downloads pictures that are
 * not on disk yet; slot_downloadFinished adds each picture page when its download ends. Pages sit
 * in a stacked widget, and m_pageOrder lists their stack indices in display order, with
 * m_currentPos pointing into it. A row of marks shows the current position, and the arrow buttons,
 * arrow keys and updateCurrentPage move through the pages. The ids shown are written back to the
 * settings, so the next list leaves them out.
 */
#include "RemidePage.h"

#include "CDialogParts.h"
#include "CHttpFunNew.h"
#include "CReminderLink.h"
#include "CReminderPicture.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "RemindHirePage.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

namespace {

// The single window handed out by instance(); the destructor resets it, so a closed and deleted
// window is built again on the next call.
RemidePage *RemidePage_instance = nullptr;
// Set by setScreenArea; while it is empty, the primary screen's available geometry is used
// instead.
QRect RemidePage_screenArea;

// Unscaled design size; centring and the pages use the dpi-scaled form.
const QSize RemidePage_size(880, 610);
const char RemidePage_textColor[] = "35,35,35";
const char RemidePage_markColor[] = "0,0,0";
// Alpha of the page marks, written into the %2 slot of the mark style templates.
const int RemidePage_markAlpha = 77;

// Returns an empty rectangle when no area was set and there is no primary screen; centring then
// gives a position near the origin.
QRect RemidePage_area()
{
    if (!RemidePage_screenArea.isEmpty())
        return RemidePage_screenArea;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Resolves paths against the executable's folder, not the working directory.
QString RemidePage_resource(const char *relative)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(relative);
}

// A picture button that also shows it can be pressed and takes no focus.
QPushButton *RemidePage_button(QWidget *parent, const char *name, int side, const char *picture)
{
    QPushButton *button = CDialogParts::pictureButton(parent, name, side, picture);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Wraps rich text in a paragraph whose line height is dpi-scaled, so card text spacing follows the
// display scale.
QString RemidePage_paragraph(int lineHeight, const QString &inner)
{
    return QStringLiteral("<p style='line-height:%1px'>").arg(dpiScaleInt(lineHeight)) + inner + QStringLiteral("</p>");
}

} // namespace

// Built lazily on first use, so the constructor's centring uses whatever screen area was set
// before that call.
RemidePage *RemidePage::instance()
{
    if (!RemidePage_instance)
        RemidePage_instance = new RemidePage;
    return RemidePage_instance;
}

// Only later centrings and drags use the new area; a window already on screen does not move.
void RemidePage::setScreenArea(const QRect &area)
{
    RemidePage_screenArea = area;
}

// Offsets the top-left by half the free space. For example, area (0,0,1920,1040) and size 880x610
// give (520,215). A window larger than the area gets a negative offset.
QPoint RemidePage::centredPosition(const QRect &area, const QSize &size)
{
    return area.topLeft() + QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

// Clamps each axis so at least margin pixels of the window stay inside the area. With area x
// 0..1920, width 880 and margin 10, x is kept in [-870, 1910], so a drag to x=2000 lands at 1910.
QPoint RemidePage::clampedDragPosition(const QPoint &p, const QRect &area, const QSize &size)
{
    const int margin = dpiScaleInt(10);
    const int x = qMax(area.left() + margin - size.width(), qMin(p.x(), area.left() + area.width() - margin));
    const int y = qMax(area.top() + margin - size.height(), qMin(p.y(), area.top() + area.height() - margin));
    return QPoint(x, y);
}

// The style templates take a colour triple as %1 and an alpha as %2; makeTextLabel and the page
// marks fill them in.
RemidePage::RemidePage(QWidget *parent)
    : QWidget(parent)
    , m_textStyle(QStringLiteral(
          "QLabel{font-family:Microsoft Yahei;font-size:16px;color: rgba(%1, %2);text-align:center;}"))
    , m_dotStyle(QStringLiteral("QLabel{background-color:rgba(%1, %2)}"))
    , m_currentDotStyle(QStringLiteral("QLabel{border-width:1px;border-style:solid;border-color:rgba(%1, %2)}"))
{
    setupForm();
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setWindowTitle(QObject::tr("linkpage"));
    setMouseTracking(true);
    // The window filters its own events so that eventFilter can see clicks on the page and
    // arrow-key releases.
    installEventFilter(this);
    // Centred with the scaled size because dpiScaleWidget, called just after, works on the widget
    // itself.
    move(centredPosition(RemidePage_area(), dpiScaleSize(RemidePage_size)));

    m_prePageBtn->hide();
    dpiScaleWidget(this);
    connect(m_closeBtn, &QPushButton::clicked, this, &RemidePage::slot_closeButtonClick);
    connect(m_nextPageBtn, &QPushButton::clicked, this, &RemidePage::slot_closeContinueButtonClick);
    connect(m_prePageBtn, &QPushButton::clicked, this, &RemidePage::slot_prePageClick);
}

RemidePage::~RemidePage()
{
    if (RemidePage_instance == this)
        RemidePage_instance = nullptr;
}

void RemidePage::setupForm()
{
    setObjectName(QStringLiteral("RemidePage"));
    setFixedSize(RemidePage_size);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The two placeholder pages are removed by resetPages before any reminder page is added.
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setGeometry(QRect(QPoint(0, 0), RemidePage_size));
    CDialogParts::widget(m_stack, "page");
    CDialogParts::widget(m_stack, "page_2");

    // A transparent layer above the pages carries the buttons and the marks.
    QWidget *overlay = CDialogParts::widget(this, "widget");
    overlay->setGeometry(QRect(QPoint(0, 0), RemidePage_size));
    overlay->setStyleSheet(QStringLiteral("#widget\n{\n\tbackground:transparent;\n}"));
    QWidget *inner = CDialogParts::widget(overlay, "widget_4");
    inner->setGeometry(QRect(QPoint(0, 0), RemidePage_size));
    inner->setStyleSheet(QStringLiteral("#widget_4\n{\n\tbackground:transparent;\n}"));
    // The layout fills the transparent layer; the reminder pages underneath are placed by the
    // stacked widget alone.
    QVBoxLayout *rows = CDialogParts::vbox(inner, "verticalLayout_3", 0, QMargins());

    QWidget *title = CDialogParts::widget(inner, "titlewidget_2");
    title->setFixedHeight(36);
    QHBoxLayout *titleRow = CDialogParts::hbox(title, "horizontalLayout_4", 0, QMargins(0, 5, 5, 0));
    titleRow->addItem(CDialogParts::hSpacer(40, 20));
    m_closeBtn = RemidePage_button(title, "closeBtn", 26, "guide_close");
    m_closeBtn->setFlat(true);
    titleRow->addWidget(m_closeBtn);

    QHBoxLayout *middle = CDialogParts::nestedHBox(rows, "horizontalLayout_5", 6, QMargins());
    QWidget *left = new QWidget(inner);
    left->setObjectName(QStringLiteral("leftWidget_2"));
    middle->addWidget(left);
    QVBoxLayout *leftColumn = CDialogParts::vbox(left, "verticalLayout_left", 6, QMargins());
    leftColumn->addItem(CDialogParts::vSpacer(20, 241));
    m_prePageBtn = RemidePage_button(left, "prePageBtn", 52, "guide_left");
    leftColumn->addWidget(m_prePageBtn);
    leftColumn->addItem(CDialogParts::vSpacer(20, 240));

    QWidget *centre = new QWidget(inner);
    centre->setObjectName(QStringLiteral("widget_5"));
    middle->addWidget(centre, 1);
    QVBoxLayout *centreColumn = CDialogParts::vbox(centre, "verticalLayout_centre", 6, QMargins());
    // An empty stacked widget with stretch 1 that takes up the centre column's height, pushing the
    // mark row to the bottom edge.
    auto *upper = new QStackedWidget(centre);
    upper->setObjectName(QStringLiteral("stackedWidget_3"));
    CDialogParts::widget(upper, "page_5");
    CDialogParts::widget(upper, "page_6");
    upper->setCurrentIndex(1);
    centreColumn->addWidget(upper, 1);
    m_markOwner = CDialogParts::widget(centre, "widget_6");
    QHBoxLayout *markRow = CDialogParts::hbox(m_markOwner, "horizontalLayout_6", 6, QMargins());
    markRow->addItem(CDialogParts::hSpacer(40, 20));
    m_labLayout = CDialogParts::nestedHBox(markRow, "labLayout", 4, QMargins());
    markRow->addItem(CDialogParts::hSpacer(40, 20));

    QWidget *right = new QWidget(inner);
    right->setObjectName(QStringLiteral("rightWidget_2"));
    middle->addWidget(right);
    QVBoxLayout *rightColumn = CDialogParts::vbox(right, "verticalLayout_right", 6, QMargins(0, 0, 0, 9));
    rightColumn->addItem(CDialogParts::vSpacer(20, 40));
    m_nextPageBtn = RemidePage_button(right, "nextPageBtn", 52, "guide_right");
    rightColumn->addWidget(m_nextPageBtn);
    rightColumn->addItem(CDialogParts::vSpacer(20, 40));

    // Keeps the buttons and marks above the stacked pages, which were created first.
    overlay->raise();
    retranslateForm();
}

// Clears the button texts so that only their pictures show, again after every language change.
void RemidePage::retranslateForm()
{
    m_closeBtn->setText(QString());
    m_nextPageBtn->setText(QString());
}

// Empties all per-list state before a new list is built. It also forgets pending downloads, so
// slot_downloadFinished ignores downloads of earlier lists.
void RemidePage::resetPages()
{
    m_pageOrder.clear();
    m_pendingLinks.clear();
    m_pageLinks.clear();
    m_dotLabels.clear();
    m_shownEventIds.clear();
    m_pendingIds.clear();
    m_currentPos = 0;
    // Deletes every stacked page, including the two placeholders from setupForm.
    while (QWidget *page = m_stack->widget(0)) {
        m_stack->removeWidget(page);
        delete page;
    }
    // Deleting each layout item's widget destroys the mark labels, whose pointers were dropped
    // from m_dotLabels above.
    while (QLayoutItem *item = m_labLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Rebuilds the whole window from the list. It closes when nothing is left to show, and otherwise
// shows the first page of the display order and stores which events were shown.
void RemidePage::setReminderList(QList<ReminderData> list)
{
    resetPages();
    // What earlier lists showed; writes of this pass go to the settings
    // writer's queue and are not read back.
    const QStringList shownCards{ CommonFun::getReminderBirthday(), CommonFun::getReminderHire() };
    const QStringList shownEvents = CommonFun::getEvremindList();
    bool birthdayMade = false;
    for (const ReminderData &reminder : qAsConst(list)) {
        const QString type = reminder.getType();
        if (type == QLatin1String("birthday") || type == QLatin1String("hire")) {
            if (!shownCards.contains(reminder.getId()))
                addTextReminder(reminder, birthdayMade);
        } else if (type == QLatin1String("event")) {
            // An event shown earlier keeps its id in the stored list, so it stays hidden the next
            // time; ids not in this list are dropped from storage.
            if (shownEvents.contains(reminder.getId()))
                m_shownEventIds.append(reminder.getId());
            else
                addEventReminder(reminder);
        }
    }

    // Pages still downloading are not counted yet; slot_downloadFinished calls refreshArrows when
    // each download ends.
    m_nextPageBtn->setVisible(m_dotLabels.size() > 1);
    m_prePageBtn->hide();
    if (m_dotLabels.isEmpty()) {
        close();
        return;
    }
    // Position 0 of m_pageOrder, not stack index 0, so a birthday card is shown first even when it
    // arrived after other reminders.
    m_stack->setCurrentIndex(m_pageOrder.at(m_currentPos));
    updateCursor();
    showCentred();
    storeShownEvents();
}

// Birthdays go to the front and hire cards go right after the first birthday made so far. For
// example, the list [hire B, birthday A, event C] gives the order [A, B, C], and [birthday A, hire
// B] also gives [A, B]. Each id is stored as shown at once, before the window appears.
void RemidePage::addTextReminder(const ReminderData &reminder, bool &birthdayMade)
{
    const QString id = reminder.getId();
    if (reminder.getType() == QLatin1String("birthday")) {
        m_pageOrder.prepend(addPage(makeBirthdayPage(reminder), QString()));
        birthdayMade = true;
        CommonFun::setReminderBirthday(id);
    } else {
        m_pageOrder.insert(birthdayMade ? 1 : 0, addPage(makeHirePage(reminder), QString()));
        CommonFun::setReminderHire(id);
    }
    addPageMark();
}

// Event pages need a local picture. An empty path skips the reminder, and a missing file starts a
// download, so the page is added later by slot_downloadFinished.
void RemidePage::addEventReminder(const ReminderData &reminder)
{
    const QString id = reminder.getId();
    const QString folder = CommonFun::getPicRecPath();
    QDir().mkpath(folder);
    const QString path = CReminderPicture::localPath(folder, reminder.getObjectId());
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        startDownload(reminder, path);
        return;
    }
    m_pageOrder.append(addPage(makePicturePage(path, id), reminder.getUrl()));
    m_shownEventIds.append(id);
    addPageMark();
}

// The path is the key that matches the finished download to its pending link and id, so two
// reminders with the same picture path share one entry.
void RemidePage::startDownload(const ReminderData &reminder, const QString &path)
{
    auto *worker = new CHttpFunNew;
    connect(worker, &CHttpFunNew::signal_httpRequestFinished, this, &RemidePage::slot_downloadFinished);
    const QString objectId = reminder.getObjectId();
    HttpRequestData request;
    request.setFileId(objectId);
    request.setFileName(objectId);
    request.setFileType(5);
    request.setFilePath(path);
    request.setId(objectId);
    m_pendingLinks[path] = reminder.getUrl();
    m_pendingIds[path] = reminder.getId();
    worker->sendFirstRequest(request);
}

QLabel *RemidePage::makeTextLabel(QWidget *page, const QString &text)
{
    auto *label = new QLabel(page);
    label->setStyleSheet(dpiScaleStyleSheet(m_textStyle.arg(QLatin1String(RemidePage_textColor)).arg(255)));
    label->setTextFormat(Qt::RichText);
    // Translated greetings are longer than the card's text area is wide.
    label->setWordWrap(true);
    label->setText(text);
    return label;
}

QWidget *RemidePage::makeBirthdayPage(const ReminderData &reminder)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("birthWidget"));
    page->setProperty("reminderId", reminder.getId());
    page->setStyleSheet(QStringLiteral("QWidget#birthWidget{border-image:url(%1)}")
                            .arg(RemidePage_resource("Resources/images/Reminder/birthPage.jpg")));
    // The name is the server's text: it must not become markup.
    const QString text =
        RemidePage_paragraph(18, QStringLiteral("<b>%1</b>")
                                     .arg(QObject::tr("dearLittleTiv") + reminder.getUserName().toHtmlEscaped() + QLatin1Char(':')))
        + RemidePage_paragraph(12, QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + QObject::tr("remindeBirthFirstLine"))
        + RemidePage_paragraph(12, QObject::tr("remindeBirthSecondLine"))
        + RemidePage_paragraph(12, QObject::tr("remindeBirthLastLine"));
    QHBoxLayout *row = CDialogParts::hbox(page, "birthLayout", 6, dpiScaleMargins(QMargins(200, 180, 200, 180)));
    row->addWidget(makeTextLabel(page, text));
    return page;
}

QWidget *RemidePage::makeHirePage(const ReminderData &reminder)
{
    auto *page = new RemindHirePage(this);
    page->setObjectName(QStringLiteral("hireWidget"));
    page->setProperty("reminderId", reminder.getId());
    // The first line of the content is the title. The remaining lines are joined with no
    // separator, so "T\nab\ncd" gives the body "abcd". Both parts are escaped so that server text
    // cannot become markup.
    const QStringList parts = reminder.getContent().split(QLatin1Char('\n'));
    const QString title = parts.first().toHtmlEscaped();
    const QString body = parts.mid(1).join(QString()).toHtmlEscaped();
    QLabel *label = makeTextLabel(page, RemidePage_paragraph(18, QStringLiteral("<b>%1</b>").arg(title))
                                            + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + body);
    // The label is sized to its text before wrapping is turned on, then laid out within the card's
    // scaled margins.
    label->adjustSize();
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHBoxLayout *row = CDialogParts::hbox(page, "hireLayout", 6, dpiScaleMargins(QMargins(60, 210, 60, 230)));
    row->addWidget(label);
    return page;
}

QWidget *RemidePage::makePicturePage(const QString &path, const QString &reminderId)
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("eventWidget"));
    page->setProperty("reminderId", reminderId);
    page->setStyleSheet(QStringLiteral("QWidget{border-image:url(%1)}").arg(QFileInfo(path).absoluteFilePath()));
    return page;
}

// Returns the stack index, which is what m_pageOrder holds. The link is recorded under that index
// only when it is non-empty, so updateCursor and slot_openLink treat the page as having no link
// otherwise.
int RemidePage::addPage(QWidget *page, const QString &link)
{
    const int index = m_stack->addWidget(page);
    if (!link.isEmpty())
        m_pageLinks[index] = link;
    return index;
}

// The marks are added in arrival order, not display order. Only the first mark of a list gets the
// current style, matching m_currentPos being 0 until navigation restyles them all.
void RemidePage::addPageMark()
{
    auto *mark = new QLabel;
    mark->setFixedSize(dpiScaleInt(15), dpiScaleInt(4));
    m_labLayout->addWidget(mark);
    m_dotLabels.append(mark);
    const QString &style = m_labLayout->count() == 1 ? m_currentDotStyle : m_dotStyle;
    mark->setStyleSheet(style.arg(QLatin1String(RemidePage_markColor)).arg(RemidePage_markAlpha));
}

// Gives the reminder id of each page in display order, with an empty string where a stack index
// has no page.
QStringList RemidePage::pageReminderIds() const
{
    QStringList ids;
    for (const int index : m_pageOrder) {
        const QWidget *page = m_stack->widget(index);
        ids.append(page ? page->property("reminderId").toString() : QString());
    }
    return ids;
}

void RemidePage::slot_closeButtonClick()
{
    close();
}

// Moves to the next page in display order. Nothing happens at the last page. The next arrow hides
// on reaching the end, and the previous arrow appears.
void RemidePage::slot_closeContinueButtonClick()
{
    if (m_currentPos + 1 >= m_pageOrder.size())
        return;
    ++m_currentPos;
    updateCurrentPage();
    m_nextPageBtn->setVisible(m_currentPos < m_dotLabels.size() - 1);
    m_prePageBtn->show();
}

// Mirror of the next handler: nothing happens at position 0, and the previous arrow hides once the
// first page is reached.
void RemidePage::slot_prePageClick()
{
    if (m_currentPos <= 0)
        return;
    --m_currentPos;
    updateCurrentPage();
    m_prePageBtn->setVisible(m_currentPos > 0);
    m_nextPageBtn->show();
}

// Shows the page at m_currentPos and restyles every mark so that only the one at the same position
// is highlighted.
void RemidePage::updateCurrentPage()
{
    m_stack->setCurrentIndex(m_pageOrder.at(m_currentPos));
    updateCursor();
    for (int i = 0; i < m_pageOrder.size() && i < m_dotLabels.size(); ++i) {
        const QString &style = i == m_currentPos ? m_currentDotStyle : m_dotStyle;
        m_dotLabels.at(i)->setStyleSheet(style.arg(QLatin1String(RemidePage_markColor)).arg(RemidePage_markAlpha));
    }
}

// A pointing hand signals that a click on this page opens its link.
void RemidePage::updateCursor()
{
    setCursor(m_pageLinks.value(m_stack->currentIndex()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Ends one pending download. A successful download that is still pending adds a picture page at
// the end of the display order. Failed downloads and downloads not pending only remove their
// entry. The window closes while it has no pages, and otherwise it is re-centred, shown and its
// shown events stored.
void RemidePage::slot_downloadFinished(HttpResponseData data)
{
    const QString path = data.getFilePath();
    // A download of an earlier list, or of a path never asked for, adds
    // nothing.
    if (data.getErrorMsg().isEmpty() && m_pendingIds.contains(path)) {
        m_pageOrder.append(addPage(makePicturePage(path, m_pendingIds.value(path)), m_pendingLinks.value(path)));
        addPageMark();
        // When the first page of the list arrives by download, the stack still shows nothing
        // useful, so it is switched to the new page.
        if (m_dotLabels.size() == 1) {
            m_stack->setCurrentIndex(m_pageOrder.constLast());
            updateCursor();
        }
        m_shownEventIds.append(m_pendingIds.value(path));
    }
    m_pendingIds.remove(path);
    m_pendingLinks.remove(path);
    refreshArrows();
    // Closes when no page exists yet; a later download can still add a page and show the window
    // again.
    if (m_dotLabels.isEmpty()) {
        close();
        return;
    }
    showCentred();
    storeShownEvents();
}

// Recomputes both arrows from the current position, as the page count can grow while the window is
// shown.
void RemidePage::refreshArrows()
{
    m_nextPageBtn->setVisible(m_currentPos < m_pageOrder.size() - 1);
    m_prePageBtn->setVisible(m_currentPos > 0);
}

// Opens the current page's link only when CReminderLink turns it into a non-empty URL; pages
// without a link give an empty value.
void RemidePage::slot_openLink()
{
    const QUrl url = CReminderLink::openableUrl(m_pageLinks.value(m_stack->currentIndex()));
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

// Re-centres on every call, undoing any drag, and raises the window above others.
void RemidePage::showCentred()
{
    move(centredPosition(RemidePage_area(), size()));
    show();
    raise();
}

// Replaces the stored list with this pass's ids, both the events shown now and the earlier ones
// still in the list.
void RemidePage::storeShownEvents()
{
    CommonFun::setEvremindList(m_shownEventIds);
}

// Handles only the window's own events. A left, right or other button release away from the three
// visible buttons opens the page's link, and the arrow keys press a visible arrow.
bool RemidePage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent *>(event)->pos();
        const auto over = [this, at](const QWidget *button) {
            return button->isVisible() && QRect(button->mapTo(this, QPoint(0, 0)), button->size()).contains(at);
        };
        if (!over(m_closeBtn) && !over(m_prePageBtn) && !over(m_nextPageBtn))
            slot_openLink();
    } else if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Left && m_prePageBtn->isVisible())
            m_prePageBtn->click();
        else if (key == Qt::Key_Right && m_nextPageBtn->isVisible())
            m_nextPageBtn->click();
    }
    // Returns false so the window still gets every event, and mouseReleaseEvent can end a drag on
    // the same release.
    return false;
}

// Stores the press point relative to the frame's top-left; mouseMoveEvent keeps this offset to
// drag the window.
void RemidePage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragPosition = event->globalPos() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void RemidePage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragPosition = QPoint();
    QWidget::mouseReleaseEvent(event);
}

void RemidePage::mouseMoveEvent(QMouseEvent *event)
{
    // A null offset means no drag, which also covers a press exactly at the frame's top-left
    // corner.
    if ((event->buttons() & Qt::LeftButton) && !m_dragPosition.isNull()) {
        const QPoint p = event->globalPos() - m_dragPosition;
        // A computed position of exactly (0,0) is skipped; any other position is clamped into the
        // screen area.
        if (!p.isNull())
            move(clampedDragPosition(p, RemidePage_area(), size()));
    }
    QWidget::mouseMoveEvent(event);
}

// Runs the base handling first, then clears the button texts again after a language change.
void RemidePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
}
