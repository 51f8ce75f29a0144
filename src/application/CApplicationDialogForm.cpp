/*
 * Builds the application centre's widgets in code and names them as a designer form would, keeping
 * plain pointers in the form object while Qt parenting gives ownership to the dialog. setupUi lays
 * the dialog out as a fixed-size frame holding a title band, a search band and a stacked body. It
 * then opens the body on the loading page and sets the texts. The body's pages are added in the
 * order of the Page enum, so the enum values are also stack indexes. retranslateUi only sets
 * texts, so it can run again on widgets that already exist.
 */
#include "CApplicationDialogForm.h"

#include "CApplicationView.h"
#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CIconButtonEx.h"
#include "CSearchLineEditEx.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QSize kCentreSize(616, 410);
const int kCentreMinimiseGlyph = 0xE62A;
const int kCentreCloseGlyph = 0xE62C;
const int kCentrePictureSide = 180;

} // namespace

void CApplicationDialogForm::setupUi(QWidget *dialog)
{
    // A name the caller already gave the dialog is kept; only an unnamed dialog gets the default.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CApplicationDialog"));
    dialog->setFixedSize(kCentreSize);
    QVBoxLayout *outer = CDialogParts::vbox(dialog, "verticalLayout", 0, QMargins());
    backgroud = new CBaseFormEx(dialog);
    backgroud->setObjectName(QStringLiteral("backgroud"));
    outer->addWidget(backgroud);
    CDialogParts::vbox(backgroud, "verticalLayout_2", 0, QMargins(3, 3, 3, 3));
    setupTitle();
    setupSearch();
    setupPages();
    // The body opens on the loading page, index 3, which exists only once setupPages has added all
    // four pages.
    stackedWidget->setCurrentIndex(LoadingPage);
    // Comes last because it writes into labels and the search field that the calls above create;
    // called earlier, it would reach members that are still null.
    retranslateUi(dialog);
}

void CApplicationDialogForm::setupTitle()
{
    titleWidget = CDialogParts::band(backgroud, "titleWidget", 36);
    QHBoxLayout *row = CDialogParts::hbox(titleWidget, "horizontalLayout", 0, QMargins());
    row->addItem(CDialogParts::spacer(10, 20, QSizePolicy::Fixed));
    titleLabel = CDialogParts::label(titleWidget, "titleLabel");
    row->addItem(CDialogParts::hSpacer(465, 20));
    QHBoxLayout *buttons = CDialogParts::nestedHBox(row, "horizontalLayout_6", 6, QMargins());
    btnMin = CDialogParts::titleButton(titleWidget, "btnMin", kCentreMinimiseGlyph, 2);
    btnClose = CDialogParts::titleButton(titleWidget, "btnClose", kCentreCloseGlyph, 3);
    buttons->addWidget(btnMin);
    buttons->addWidget(btnClose);
}

void CApplicationDialogForm::setupSearch()
{
    searchWidget = CDialogParts::band(backgroud, "searchWidget", 54);
    QHBoxLayout *row = CDialogParts::hbox(searchWidget, "horizontalLayout_2", 0, QMargins());
    row->addItem(CDialogParts::spacer(22, 20, QSizePolicy::Fixed));
    SearchLineEdit = new CSearchLineEditEx(searchWidget);
    SearchLineEdit->setObjectName(QStringLiteral("SearchLineEdit"));
    SearchLineEdit->setMinimumWidth(280);
    SearchLineEdit->setFixedHeight(30);
    row->addWidget(SearchLineEdit);
    row->addItem(CDialogParts::spacer(22, 20, QSizePolicy::Fixed));
}

QWidget *CApplicationDialogForm::addPicturePage(const char *pageName, const char *boxName, QLabel *&picture,
                                                const char *pictureName)
{
    QWidget *page = CDialogParts::widget(stackedWidget, pageName);
    // The page is added to the stack as soon as it is built, so the order of the addPicturePage
    // calls decides each page's index.
    stackedWidget->addWidget(page);
    QVBoxLayout *column = CDialogParts::vbox(page, nullptr, 0, QMargins());
    column->addItem(CDialogParts::vSpacer(20, 20));
    QHBoxLayout *row = CDialogParts::nestedHBox(column, nullptr, 0, QMargins());
    row->addItem(CDialogParts::hSpacer(20, 20));
    QWidget *box = CDialogParts::widget(page, boxName);
    // The box is 20 pixels taller than the picture, which leaves room under it for the texts the
    // caller adds.
    box->setMinimumSize(kCentrePictureSide, kCentrePictureSide + 20);
    row->addWidget(box);
    row->addItem(CDialogParts::hSpacer(20, 20));
    CDialogParts::vbox(box, nullptr, 0, QMargins());
    picture = CDialogParts::label(box, pictureName);
    picture->setFixedSize(kCentrePictureSide, kCentrePictureSide);
    // Scaling stretches whatever pixmap or movie frame is set to the label's fixed size.
    picture->setScaledContents(true);
    column->addItem(CDialogParts::vSpacer(20, 20));
    // Returns the box, not the page, so the caller's texts are created inside the box together
    // with the picture.
    return box;
}

void CApplicationDialogForm::setupPages()
{
    stackedWidget = new QStackedWidget(backgroud);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Reaching the layout through backgroud->layout() relies on setupUi having given backgroud its
    // vertical layout first.
    backgroud->layout()->addWidget(stackedWidget);

    QWidget *tablePage = new QWidget(stackedWidget);
    tablePage->setObjectName(QStringLiteral("tablePage"));
    // Index 0, ListPage: the table page is added before any picture page.
    stackedWidget->addWidget(tablePage);
    CDialogParts::vbox(tablePage, "verticalLayout_3", 0, QMargins(0, 10, 0, 10));
    ApplicationView = new CApplicationView(tablePage);
    ApplicationView->setObjectName(QStringLiteral("ApplicationView"));
    tablePage->layout()->addWidget(ApplicationView);

    // Index 1, EmptyPage.
    widget_2 = addPicturePage("page_2", "widget_2", lblNoAppIcon, "lblNoAppIcon");
    lblTip = CDialogParts::label(widget_2, "lblTip");
    lblTip->setAlignment(Qt::AlignCenter);

    // Index 2, FailedPage: the failure text and the retry text sit side by side in one row,
    // centred by the spacers on both sides.
    QWidget *failedBox = addPicturePage("page", "widget_6", lblFailed, "lblFailed");
    QWidget *retryRow = CDialogParts::widget(failedBox, "widget_4");
    QHBoxLayout *retry = CDialogParts::hbox(retryRow, "horizontalLayout_9", 0, QMargins());
    retry->addItem(CDialogParts::hSpacer(10, 10));
    lblAddFail = CDialogParts::label(retryRow, "lblAddFail");
    lblRetry = CDialogParts::label(retryRow, "lblRetry");
    lblRetry->setCursor(Qt::PointingHandCursor);
    retry->addItem(CDialogParts::hSpacer(10, 10));

    // Index 3, LoadingPage, the page setupUi opens on.
    QWidget *loadingBox = addPicturePage("page_3", "widget", labelmovie, "labelmovie");
    // Overrides the 180 x 180 size that addPicturePage set, so the loading picture is smaller
    // while its box keeps the 180 x 200 minimum.
    labelmovie->setFixedSize(80, 80);
    labelUpdate = CDialogParts::label(loadingBox, "labelUpdate");
    labelUpdate->setFixedHeight(40);
    labelUpdate->setAlignment(Qt::AlignCenter);
}

void CApplicationDialogForm::retranslateUi(QWidget *dialog)
{
    const auto text = [](const char *source) { return QCoreApplication::translate("CApplicationDialog", source); };
    // The dialog is not read; every text goes to a member of the form.
    Q_UNUSED(dialog)
    titleLabel->setText(text("应用中心"));
    SearchLineEdit->setPlaceholderText(text("请输入关键词"));
    lblTip->setText(text("应用努力开发中，敬请期待~"));
    lblAddFail->setText(text("加载失败了，请"));
    lblRetry->setText(text("重试"));
    labelUpdate->setText(text("正在更新应用列表..."));
}
