/*
 * Builds the detail page by hand with CDialogParts helpers: a header with the creator's head, a
 * line for the name and call duration, a line for the creator glyph and creation time, a one-pixel
 * rule, and then a titled member grid. setConfInfo clears the page and then fills each label and
 * the grid from one ConfInfoData, looking the creator up through CQuellinContactHooks. The
 * constructor runs setupForm before retranslateForm and initStyle, because both of those reach the
 * labels through the pointers setupForm sets.
 */
#include "CConferenceDetaileWidget.h"

#include "CConfDetailMemberTableView.h"
#include "CDialogParts.h"
#include "CQuellinContactHooks.h"
#include "CommonFun.h"
#include "VcardHeadLabel.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Icon-font code points shown by m_isCreatorIcon in the font initStyle gives it. The first marks a
// conference the signed-in user created, the second anyone else's.
const QChar CConferenceDetaileOwnGlyph(0xF730);
const QChar CConferenceDetaileOthersGlyph(0xF731);

// Texts that come from the store or from peers: never read as markup.
QLabel *CConferenceDetaile_plainLabel(QWidget *parent, const char *name)
{
    QLabel *label = CDialogParts::label(parent, name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CConferenceDetaileWidget::CConferenceDetaileWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    initStyle();
}

void CConferenceDetaileWidget::setupForm()
{
    setObjectName(QStringLiteral("CConferenceDetaileWidget"));
    resize(469, 353);
    CDialogParts::vbox(this, "verticalLayout", 0, QMargins());

    QWidget *header = CDialogParts::band(this, "confDetailWidget", 60);
    CDialogParts::hbox(header, "horizontalLayout", 10, QMargins(10, 0, 0, 0));
    // The creator's head, 42 by 42, is the first item of the header's row.
    m_creatUserIcon = new VcardHeadLabel(header);
    m_creatUserIcon->setObjectName(QStringLiteral("creatUserIcon"));
    m_creatUserIcon->setFixedSize(42, 42);
    header->layout()->addWidget(m_creatUserIcon);

    QWidget *textColumnOuter = CDialogParts::widget(header, "widget_4");
    CDialogParts::vbox(textColumnOuter, "verticalLayout_3", 0, QMargins());
    QWidget *textColumn = CDialogParts::widget(textColumnOuter, "widget");
    CDialogParts::vbox(textColumn, "verticalLayout_2", 8, QMargins(0, 12, 0, 15));

    QWidget *firstLine = CDialogParts::band(textColumn, "widget_2", 15);
    QHBoxLayout *firstLayout = CDialogParts::hbox(firstLine, "horizontalLayout_2", 6, QMargins(0, 0, 10, 0));
    m_creatName = CConferenceDetaile_plainLabel(firstLine, "CreatName");
    firstLayout->addItem(CDialogParts::hSpacer(384, 11));
    m_callTime = CConferenceDetaile_plainLabel(firstLine, "lblCallTime");

    QWidget *secondLine = CDialogParts::band(textColumn, "widget_3", 15);
    QHBoxLayout *secondLayout = CDialogParts::hbox(secondLine, "horizontalLayout_3", 6, QMargins());
    m_isCreatorIcon = CConferenceDetaile_plainLabel(secondLine, "isCreatorIcon");
    m_createTime = CConferenceDetaile_plainLabel(secondLine, "lblCreateTime");
    secondLayout->addItem(CDialogParts::hSpacer(384, 10));

    // An empty label one pixel high; initStyle's background colour turns it into a rule between
    // the header and the members.
    m_line = CDialogParts::label(this, "lblLine");
    m_line->setFixedHeight(1);

    QWidget *memberArea = CDialogParts::widget(this, "listMemberWidget");
    CDialogParts::vbox(memberArea, "verticalLayout_6", 0, QMargins());
    QWidget *memberTitle = CDialogParts::band(memberArea, "listMemberTitleWidget", 34);
    QHBoxLayout *titleLayout = CDialogParts::hbox(memberTitle, "horizontalLayout_4", 6, QMargins(20, 0, 0, 0));
    m_tableViewTitle = CDialogParts::label(memberTitle, "lblTableViewTitle");
    titleLayout->addItem(CDialogParts::hSpacer(398, 20));
    m_tableView = new CConfDetailMemberTableView(memberArea);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    memberArea->layout()->addWidget(m_tableView);
}

void CConferenceDetaileWidget::retranslateForm()
{
    setWindowTitle(tr("CConferenceDetaileWidget"));
    // The cast gives the initializer list a single element type. The labels start empty, so the
    // page shows nothing until setConfInfo.
    for (QLabel *label : {static_cast<QLabel *>(m_creatUserIcon), m_creatName, m_callTime, m_isCreatorIcon,
                          m_createTime, m_line})
        label->clear();
    m_tableViewTitle->setText(tr("参与人员"));
}

void CConferenceDetaileWidget::initStyle()
{
    // The selectors match the object names given in setupForm, so renaming a label there drops its
    // style.
    m_tableViewTitle->setStyleSheet(QStringLiteral("QLabel#lblTableViewTitle{ color: #313131; font:14px 微软雅黑; }"));
    m_isCreatorIcon->setFont(CommonFun::getIconFont());
    m_line->setStyleSheet(QStringLiteral("QLabel#lblLine{background-color: #dbdddd;}"));
    m_tableViewTitle->setText(QStringLiteral("参与人员"));
}

void CConferenceDetaileWidget::setConfInfo(const ConfInfoData &info)
{
    // Opening a record on a page that still shows another must not mix them.
    clearConfInfo();
    m_record = info;

    const FriendData creator = CQuellinContactHooks::lookUp(info.getCreatUserID());
    m_creatUserIcon->setHeadImage(CQuellinContactHooks::headPicture(creator));
    const QString name = creator.getShowName();
    // A creator with no shown name leaves the label empty, as clearConfInfo left it, instead of
    // keeping the previous record's name.
    if (!name.isEmpty())
        m_creatName->setText(name);
    m_callTime->setText(info.callDurationText());
    const bool ownConference = CommonFun::getMyJid() == info.getCreatUserID();
    m_isCreatorIcon->setText(QString(ownConference ? CConferenceDetaileOwnGlyph : CConferenceDetaileOthersGlyph));
    // The same fixed prefix heads each row's title in the conference list.
    m_createTime->setText(QStringLiteral("【语音会议】 ") + info.getCreatTime());
    // The grid clears its own model before laying out the ids, six to a row.
    m_tableView->setMemberList(info.getMemberList());
}

void CConferenceDetaileWidget::clearConfInfo()
{
    m_record = ConfInfoData();
    // m_line is left alone because it holds no text, and the member title keeps its heading.
    for (QLabel *label :
         {static_cast<QLabel *>(m_creatUserIcon), m_creatName, m_callTime, m_isCreatorIcon, m_createTime})
        label->clear();
    m_tableView->clearMemberList();
}
