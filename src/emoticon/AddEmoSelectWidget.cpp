/*
 * A small dialog that asks which emoticon group some pictures go into. setPictures fills the group
 * box, a fixed group first and then the user's groups; confirming hands the chosen name and the
 * pictures to CEmoticonManager and starts its add job. The new-group buttons ask for a name,
 * append it to the user's groups, save that list through the manager and select the new entry.
 */
#include "AddEmoSelectWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CEmoticonGroupKeys.h"
#include "CEmoticonGroupNameDialog.h"
#include "CEmoticonManager.h"
#include "CIconButtonEx.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "CWindowDragger.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

AddEmoSelectWidget::AddEmoSelectWidget(QWidget *parent)
    : QWidget(parent)
{
    // Builds every child widget first; the texts and settings that follow use the members it
    // creates.
    setupForm();
    retranslateForm();
    m_btnClose->setIconInfo(QString(QChar(0xE62C)), 8, 3);
    setWindowTitle(QStringLiteral("添加表情"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Frameless, so the window has no system title bar; the dragger below makes its own title area
    // movable.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // While shown, blocks input to every other window of the application.
    setWindowModality(Qt::ApplicationModal);
    setMouseTracking(false);
    m_backWidget->setTitleHeight(38);
    m_pbtnConfirm->setBtnType(0);
    // The skin's main colour, applied to both new-group buttons so the icon and its text match.
    const QString mainColour = CommonFun::getSysUIData().getMainColor();
    m_pbtnIcon->setFont(CommonFun::getIconFont());
    m_pbtnIcon->setText(QString(QChar(0xE609)));
    m_pbtnIcon->setStyleSheet(
        QStringLiteral("background:transparent;text-align: center;font: 12px;color: %1;").arg(mainColour));
    m_pbtnAddGroup->setFont(QFont(QStringLiteral("Microsoft Yahei")));
    m_pbtnAddGroup->setText(QObject::tr("newgroup"));
    m_pbtnAddGroup->setStyleSheet(
        QStringLiteral("background:transparent;text-align: center;font: 14px;color: %1;").arg(mainColour));
    dpiScaleWidget(this);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &AddEmoSelectWidget::slot_Close);
    connect(m_pbtnConfirm, &PushButtonEx::clicked, this, &AddEmoSelectWidget::slot_addEmoToGroup);
    connect(m_pbtnCancel, &PushButtonEx::clicked, this, &AddEmoSelectWidget::slot_cancel);
    connect(m_pbtnAddGroup, &QPushButton::clicked, this, &AddEmoSelectWidget::slot_AddGroup);
    // The icon and the text both open the name dialog, so the pair works as one button.
    connect(m_pbtnIcon, &QPushButton::clicked, this, &AddEmoSelectWidget::slot_AddGroup);
    // The drag area is read when the dragger calls the lambda, so it follows the back widget's
    // current height across the full width.
    new CWindowDragger(this, [this] { return QRect(0, 0, width(), m_backWidget->height()); });
}

AddEmoSelectWidget::~AddEmoSelectWidget() = default;

void AddEmoSelectWidget::setupForm()
{
    setObjectName(QStringLiteral("AddEmoSelectWidget"));
    // Width is fixed at 246; height may vary only between 180 and 196.
    resize(246, 180);
    setMinimumSize(246, 180);
    setMaximumSize(246, 196);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_backWidget = new CBaseFormEx(this);
    m_backWidget->setObjectName(QStringLiteral("backWidget"));
    outer->addWidget(m_backWidget);
    auto *column = CDialogParts::vbox(m_backWidget, "verticalLayout_2", 0, QMargins(3, 3, 3, 3));
    column->addWidget(setupTitle(m_backWidget));
    column->addWidget(setupMiddle(m_backWidget));
    column->addWidget(setupButtons(m_backWidget));
}

QWidget *AddEmoSelectWidget::setupTitle(QWidget *parent)
{
    QWidget *title = CDialogParts::band(parent, "titleWidget", 38);
    auto *row = CDialogParts::hbox(title, "horizontalLayout", 6, QMargins(11, 5, 5, 11));
    m_titleLbl = new QLabel(title);
    m_titleLbl->setObjectName(QStringLiteral("titleLbl"));
    row->addWidget(m_titleLbl);
    row->addItem(CDialogParts::hSpacer(129, 20));
    m_btnClose = new CIconButtonEx(title);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    // The close button takes no keyboard focus when clicked.
    m_btnClose->setFixedSize(22, 22);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_btnClose);
    return title;
}

QWidget *AddEmoSelectWidget::setupMiddle(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    middle->setObjectName(QStringLiteral("middleWidget"));
    auto *column = CDialogParts::vbox(middle, "verticalLayout", 0, QMargins(20, 18, 20, 11));
    auto *groupRow = CDialogParts::nestedHBox(column, "horizontalLayout_2", 0, QMargins());
    m_groupLabel = new QLabel(middle);
    m_groupLabel->setObjectName(QStringLiteral("label_2"));
    groupRow->addWidget(m_groupLabel);
    m_comboBox = new ComboboxEx(middle);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setFixedSize(158, 30);
    groupRow->addWidget(m_comboBox);
    auto *newGroupRow = CDialogParts::nestedHBox(column, "horizontalLayout_3", 0, QMargins());
    newGroupRow->addItem(CDialogParts::spacer(40, 20, QSizePolicy::Fixed));
    m_pbtnIcon = new QPushButton(middle);
    m_pbtnIcon->setObjectName(QStringLiteral("pbtnIcon"));
    m_pbtnIcon->setFixedSize(26, 26);
    m_pbtnIcon->setFlat(true);
    m_pbtnIcon->setCursor(Qt::PointingHandCursor);
    newGroupRow->addWidget(m_pbtnIcon);
    m_pbtnAddGroup = new QPushButton(middle);
    m_pbtnAddGroup->setObjectName(QStringLiteral("pbtnAddGroup"));
    m_pbtnAddGroup->setFixedSize(60, 26);
    m_pbtnAddGroup->setFlat(true);
    m_pbtnAddGroup->setCursor(Qt::PointingHandCursor);
    newGroupRow->addWidget(m_pbtnAddGroup);
    newGroupRow->addItem(CDialogParts::hSpacer(40, 20));
    column->addItem(CDialogParts::vSpacer(20, 40));
    return middle;
}

QWidget *AddEmoSelectWidget::setupButtons(QWidget *parent)
{
    QWidget *bottom = CDialogParts::band(parent, "bottomWidget", 50);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout_4", 6, QMargins(11, 0, 11, 20));
    row->addItem(CDialogParts::hSpacer(108, 20));
    m_pbtnConfirm = CDialogParts::actionButton(bottom, "pbtnConfirm");
    row->addWidget(m_pbtnConfirm);
    m_pbtnCancel = CDialogParts::actionButton(bottom, "pbtnCancel");
    row->addWidget(m_pbtnCancel);
    return bottom;
}

void AddEmoSelectWidget::retranslateForm()
{
    // Called from the constructor and again on each language change.
    m_titleLbl->setText(QCoreApplication::translate("AddEmoSelectWidget", "添加表情"));
    m_groupLabel->setText(QCoreApplication::translate("AddEmoSelectWidget", "分组："));
    m_pbtnConfirm->setText(QCoreApplication::translate("AddEmoSelectWidget", "确定"));
    m_pbtnCancel->setText(QCoreApplication::translate("AddEmoSelectWidget", "取消"));
}

// The group's name as shown, not its position in the box.
QString AddEmoSelectWidget::currentGroup() const
{
    return m_comboBox->currentText();
}

// Call before showing: the groups are read from the manager again each time, and the fixed group,
// always first, is preselected. With user groups A and B the box lists the fixed group, A, B, with
// index 0 selected.
void AddEmoSelectWidget::setPictures(const QStringList &pictures)
{
    m_pictures = pictures;
    m_fixedGroups = QStringList{CEmoticonGroupKeys::selfDefineKey()};
    m_userGroups = CEmoticonManager::instance()->getGroupList();
    m_allGroups = m_fixedGroups + m_userGroups;
    refreshGroups(0);
}

// Rebuilds the box from the full list, so it always matches the stored lists.
void AddEmoSelectWidget::refreshGroups(int index)
{
    m_comboBox->clear();
    m_comboBox->addItems(m_allGroups);
    m_comboBox->setCurrentIndex(index);
}

void AddEmoSelectWidget::slot_Close()
{
    close();
}

void AddEmoSelectWidget::slot_cancel()
{
    close();
}

void AddEmoSelectWidget::slot_addEmoToGroup()
{
    // Only a lone picture is checked; with several, each one goes to the manager as it is.
    if (m_pictures.size() == 1 && !QFileInfo::exists(m_pictures.first())) {
        close();
        emit signal_picNotexist();
        return;
    }
    CEmoticonManager *manager = CEmoticonManager::instance();
    // The group and pictures become the manager's current state before the add job starts, so the
    // job begins with this dialog's choice.
    manager->setCurrentGroup(m_comboBox->currentText());
    manager->setImagePathList(m_pictures);
    manager->startImageThread(CEmoticonManager::AddJob);
    close();
}

void AddEmoSelectWidget::slot_AddGroup()
{
    // The dialog is given every current name, the fixed group included; an empty answer adds
    // nothing.
    const QString name = CEmoticonGroupNameDialog::ask(QObject::tr("newgroup"), QString(), m_allGroups);
    // Brought back to the front after the name dialog closes, whatever the answer.
    activateWindow();
    show();
    if (name.isEmpty())
        return;
    // The name joins only the user's groups, so it lands last: with the fixed group plus A and B,
    // adding C selects index 3.
    m_userGroups.append(name);
    m_allGroups = m_fixedGroups + m_userGroups;
    CEmoticonManager *manager = CEmoticonManager::instance();
    manager->addGroup(name);
    // Only the user's groups are saved; the fixed group is never part of the stored list.
    manager->saveGroupList(m_userGroups);
    refreshGroups(m_allGroups.size() - 1);
}

void AddEmoSelectWidget::slot_SkinChange(SysUIData)
{
    update();
}

void AddEmoSelectWidget::changeEvent(QEvent *event)
{
    // The base handling runs first; only a language change redoes the texts.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
}
