#include "CLineEditBase.h"

#include "CTextBudget.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QCursor>

CLineEditBase::CLineEditBase(QWidget *parent)
    : QWidget(parent)
{
}

QLineEdit *CLineEditBase::createLineEdit(QWidget *parent)
{
    m_lineEdit = new QLineEdit(parent);
    m_lineEdit->setObjectName(QStringLiteral("lineEdit"));
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = m_lineEdit->font();
    font.setPixelSize(dpiScaleInt(12));
    m_lineEdit->setFont(font);
    return m_lineEdit;
}

QString CLineEditBase::innerEditStyleSheet(const SysUIData &skin)
{
    return QStringLiteral("QLineEdit#lineEdit{border-radius:2px;background-color:%1;border:1px solid %2;color:%3;}")
               .arg(skin.getEditBgColor(), skin.getEditBorderColor(), QStringLiteral("#333333"))
        + QStringLiteral("QLineEdit#lineEdit::hover{border: 1px solid %1;}").arg(skin.getEditHoverBorderColor());
}

void CLineEditBase::applyInnerStyle()
{
    m_skin = CommonFun::getSysUIData();
    m_lineEdit->setStyleSheet(innerEditStyleSheet(m_skin));
}

void CLineEditBase::setText(const QString &text)
{
    m_lineEdit->setText(text);
    // The first cursor move of a new edit reports no old position, so the
    // typing check lets that text through. Cut here: the check counts on
    // the text outside an insertion fitting the budget, and would otherwise
    // take the over-long rest out at a mere cursor move.
    cutDownTo(m_limit);
}

QString CLineEditBase::getText() const
{
    return m_lineEdit->text().trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void CLineEditBase::clear()
{
    m_lineEdit->clear();
}

void CLineEditBase::selectAll()
{
    m_lineEdit->selectAll();
}

int CLineEditBase::cursorPosition() const
{
    return m_lineEdit->cursorPosition();
}

void CLineEditBase::setCursorPosition(int position)
{
    m_lineEdit->setCursorPosition(position);
}

void CLineEditBase::setReadOnly(bool on)
{
    m_lineEdit->setReadOnly(on);
}

void CLineEditBase::setFrame(bool on)
{
    m_lineEdit->setFrame(on);
}

void CLineEditBase::setEnabled(bool on)
{
    m_lineEdit->setEnabled(on);
}

void CLineEditBase::setValidator(const QValidator *validator)
{
    m_lineEdit->setValidator(validator);
}

void CLineEditBase::setPlaceholderText(const QString &text)
{
    m_lineEdit->setPlaceholderText(text);
}

void CLineEditBase::setEchoMode(QLineEdit::EchoMode mode)
{
    m_lineEdit->setEchoMode(mode);
}

void CLineEditBase::setContextMenuPolicy(Qt::ContextMenuPolicy policy)
{
    m_lineEdit->setContextMenuPolicy(policy);
}

void CLineEditBase::clearFocus()
{
    m_lineEdit->clearFocus();
}

void CLineEditBase::setShopPasswordMode()
{
    m_lineEdit->setEchoMode(QLineEdit::Password);
    m_lineEdit->setPlaceholderText(QObject::tr("inputdravikpass"));
}

void CLineEditBase::limitLength(int units)
{
    cutDownTo(units);
    m_limit = units;
}

void CLineEditBase::limitCharLength(int characters)
{
    m_charMode = true;
    cutDownTo(characters);
    m_limit = characters;
}

int CLineEditBase::unitsOf(QChar character) const
{
    return unitsOf(QString(character));
}

int CLineEditBase::unitsOf(const QString &text) const
{
    return CTextBudget::measure(text, m_charMode ? CTextBudget::Characters : CTextBudget::DisplayUnits);
}

void CLineEditBase::cutDownTo(int budget)
{
    QString text = m_lineEdit->text();
    if (unitsOf(text) <= budget)
        return;
    const QCursor pointer = m_lineEdit->cursor();
    const CTextBudget::Measure measure = m_charMode ? CTextBudget::Characters : CTextBudget::DisplayUnits;
    const int position = CTextBudget::cutDown(text, m_lineEdit->cursorPosition(), budget, measure);
    m_lineEdit->setText(text);
    m_lineEdit->setCursorPosition(position);
    m_lineEdit->setCursor(pointer);
}

void CLineEditBase::slot_cursorchanged(int oldPos, int newPos)
{
    QString text = m_lineEdit->text();
    // A deletion or a move to the left cannot overflow.
    if (oldPos < 0 || oldPos > text.size() || newPos < oldPos)
        return;
    // The inserted stretch is counted last, so that it is what overflows.
    const QString walk = text.left(oldPos) + text.mid(newPos) + text.mid(oldPos, newPos - oldPos);
    int total = 0;
    int kept = 0;
    for (const QChar character : walk) {
        total += unitsOf(character);
        if (total <= m_limit)
            ++kept;
    }
    int overflow = qMin(walk.size() - kept, newPos - oldPos);
    if (total <= m_limit || overflow <= 0)
        return;
    int cut = newPos - overflow;
    if (CTextBudget::splitsPair(text, cut)) {
        --cut;
        ++overflow;
    }
    text.remove(cut, overflow);
    // Sets the cursor back to the left or leaves a text that fits, so the
    // nested call this causes returns at once.
    m_lineEdit->setText(text);
    m_lineEdit->setCursorPosition(cut);
}
