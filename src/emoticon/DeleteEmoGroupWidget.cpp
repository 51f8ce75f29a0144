/*
 * A frameless, always-on-top, application-modal dialog that asks how to delete an emoticon group:
 * delete all its emoticons, or move them into another group chosen from a combo box. showForGroup
 * fills the combo with the other groups and shows the dialog; the radio buttons switch the delete
 * type and enable the combo only for moving. Confirming closes the dialog and emits
 * signal_delEmoGroup with the type, the group and the target, which is empty for deleting all.
 */
#include "DeleteEmoGroupWidget.h"

#include "CBaseFormEx.h"
#include "CDialogParts.h"
#include "CEmoticonGroupKeys.h"
#include "CIconButtonEx.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "CWindowDragger.h"
#include "PushButtonEx.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>

DeleteEmoGroupWidget::DeleteEmoGroupWidget(QWidget *parent)
    : QWidget(parent)
{
    setupForm();
    retranslateForm();
    // Moving is the default, so the stored type and the enabled combo are set to match it here;
    // slot_getDelType only runs on a click.
    m_deleteSaveRadioBtn->setChecked(true);
    m_deleteType = DeleteAndMove;
    m_comboBox->setEnabled(true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowModality(Qt::ApplicationModal);
    setWindowIcon(QIcon(CDialogParts::windowIconFile()));
    setWindowTitle(QObject::tr("delGroup"));
    m_frame->setTitleHeight(135);
    connect(m_deleteAllRadioBtn, &QRadioButton::clicked, this, &DeleteEmoGroupWidget::slot_getDelType);
    connect(m_deleteSaveRadioBtn, &QRadioButton::clicked, this, &DeleteEmoGroupWidget::slot_getDelType);
    connect(m_btnClose, &CIconButtonEx::clicked, this, &DeleteEmoGroupWidget::slot_close);
    connect(m_btnCancel, &PushButtonEx::clicked, this, &DeleteEmoGroupWidget::slot_close);
    connect(m_btnSure, &PushButtonEx::clicked, this, &DeleteEmoGroupWidget::slot_getDelInfo);
    // The lambda measures the title band on each call, so the drag area follows its current size:
    // from x 3, the band's width, and its height plus 10.
    new CWindowDragger(this, [this] { return QRect(3, 0, m_titleWidget->width(), m_titleWidget->height() + 10); });
}

DeleteEmoGroupWidget::~DeleteEmoGroupWidget() = default;

// Builds every member widget; the constructor's retranslateForm and connects dereference them, so
// this must run first.
void DeleteEmoGroupWidget::setupForm()
{
    setObjectName(QStringLiteral("DeleteEmoGroupWidget"));
    resize(304, 189);
    auto *outer = CDialogParts::vbox(this, "verticalLayout_3", 0, QMargins());
    m_frame = new CBaseFormEx(this);
    m_frame->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_frame);
    auto *column = CDialogParts::vbox(m_frame, "verticalLayout_2", 0, QMargins(3, 3, 3, 3));
    column->addWidget(setupTitle(m_frame));
    column->addWidget(setupChoice(m_frame));
    column->addWidget(setupButtons(m_frame));
}

QWidget *DeleteEmoGroupWidget::setupTitle(QWidget *parent)
{
    m_titleWidget = CDialogParts::band(parent, "titleWidget", 30);
    auto *row = CDialogParts::hbox(m_titleWidget, "horizontalLayout", 5, QMargins(10, 5, 10, 0));
    m_titleLabel = new QLabel(m_titleWidget);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setStyleSheet(QStringLiteral("font-family:'微软雅黑'; font-size: 14px;"));
    row->addWidget(m_titleLabel);
    row->addItem(CDialogParts::hSpacer(167, 20));
    m_btnClose = CDialogParts::titleButton(m_titleWidget, "btnClose", 0xE62C, 3);
    row->addWidget(m_btnClose);
    return m_titleWidget;
}

QWidget *DeleteEmoGroupWidget::setupChoice(QWidget *parent)
{
    auto *middle = new QWidget(parent);
    middle->setObjectName(QStringLiteral("midWidget"));
    auto *column = CDialogParts::vbox(middle, "verticalLayout", 5, QMargins(20, 10, 20, 10));
    m_deleteAllRadioBtn = new QRadioButton(middle);
    m_deleteAllRadioBtn->setObjectName(QStringLiteral("deleteAllRadioBtn"));
    m_deleteAllRadioBtn->setFixedHeight(20);
    column->addWidget(m_deleteAllRadioBtn);
    m_deleteSaveRadioBtn = new QRadioButton(middle);
    m_deleteSaveRadioBtn->setObjectName(QStringLiteral("deleteSaveRadioBtn"));
    m_deleteSaveRadioBtn->setFixedHeight(20);
    column->addWidget(m_deleteSaveRadioBtn);
    auto *row = CDialogParts::nestedHBox(column, "horizontalLayout_2", 0, QMargins());
    row->addItem(CDialogParts::hSpacer(40, 20));
    m_comboBox = new ComboboxEx(middle);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    m_comboBox->setFixedSize(240, 30);
    row->addWidget(m_comboBox);
    return middle;
}

QWidget *DeleteEmoGroupWidget::setupButtons(QWidget *parent)
{
    QWidget *bottom = CDialogParts::band(parent, "bottomWidget", 50);
    auto *row = CDialogParts::hbox(bottom, "horizontalLayout_3", 10, QMargins(0, 12, 10, 7));
    row->addItem(CDialogParts::hSpacer(125, 20));
    m_btnSure = CDialogParts::actionButton(bottom, "btnSure");
    row->addWidget(m_btnSure);
    m_btnCancel = CDialogParts::actionButton(bottom, "btnCancel");
    row->addWidget(m_btnCancel);
    return bottom;
}

void DeleteEmoGroupWidget::retranslateForm()
{
    setWindowTitle(QCoreApplication::translate("DeleteEmoGroupWidget", "删除表情分组"));
    m_titleLabel->setText(QCoreApplication::translate("DeleteEmoGroupWidget", "删除表情分组"));
    m_deleteAllRadioBtn->setText(QCoreApplication::translate("DeleteEmoGroupWidget", "删除该组所有表情"));
    m_deleteSaveRadioBtn->setText(QCoreApplication::translate("DeleteEmoGroupWidget", "删除该组时，把该组表情移动到"));
    m_btnSure->setText(QCoreApplication::translate("DeleteEmoGroupWidget", "确定"));
    m_btnCancel->setText(QCoreApplication::translate("DeleteEmoGroupWidget", "取消"));
}

void DeleteEmoGroupWidget::showForGroup(const QString &group, const QStringList &groups)
{
    // The style sheet is rebuilt from the current skin on each show.
    setRadioStyle();
    m_comboBox->clear();
    // The default group's key comes first; removeAll drops every entry equal to the group, e.g.
    // group "A" with groups ["A", "B"] gives [default key, "B"].
    m_targetGroups = QStringList{CEmoticonGroupKeys::selfDefineKey()} + groups;
    m_groupToDelete = group;
    // Every entry of the group goes: a list that holds it twice still
    // offers no way to move its emoticons into itself.
    m_targetGroups.removeAll(m_groupToDelete);
    m_comboBox->addItems(m_targetGroups);
    // If the list ends empty, as when deleting the default group with no other groups, currentText
    // is empty and so is the target sent.
    m_comboBox->setCurrentIndex(0);
    show();
    activateWindow();
}

void DeleteEmoGroupWidget::setRadioStyle()
{
    const SysUIData skin = CommonFun::getSysUIData();
    setStyleSheet(skin.getRadioStyle() + skin.getRadioHoverStyle() + skin.getRadioCheckedStyle()
                  + skin.getRadioCheckedHoverStyle() + skin.getRadioDisabledStyle());
}

void DeleteEmoGroupWidget::slot_close()
{
    close();
}

void DeleteEmoGroupWidget::slot_getDelType()
{
    // The combo is enabled exactly when the move choice is checked, so a target can only be picked
    // for a move.
    if (m_deleteAllRadioBtn->isChecked()) {
        m_deleteType = DeleteAll;
        m_comboBox->setEnabled(false);
    } else {
        m_deleteType = DeleteAndMove;
        m_comboBox->setEnabled(true);
    }
}

void DeleteEmoGroupWidget::slot_getDelInfo()
{
    // The target is read before closing; deleting all sends an empty target, so there is nothing
    // to move into.
    const QString target = m_deleteType == DeleteAll ? QString() : m_comboBox->currentText();
    close();
    // close runs first, so receivers find the dialog already hidden.
    emit signal_delEmoGroup(m_deleteType, m_groupToDelete, target);
}

void DeleteEmoGroupWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // retranslateForm also sets the window title to the translated group-deletion text, replacing
    // the "delGroup" title the constructor set after its own first retranslation.
    if (event->type() == QEvent::LanguageChange)
        retranslateForm();
}
