/*
 * Shows the picture slot of one vote choice: a grey 50 by 50 square with an icon-font glyph until
 * setPicture loads a picture, which hides the glyph and draws the picture scaled into the square.
 * showReUpLoad lays a caption strip over the square's lower part. A press emits signal_imgAdd only
 * while the glyph or that strip is visible. While the glyph is visible, hovering and pressing
 * colour it with the skin's main colour and leaving restores the icon colour.
 */
#include "VoteImgAddBtn.h"

#include "CommonFun.h"
#include "DpiScale.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

VoteImgAddBtn::VoteImgAddBtn(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VoteImgAddBtn"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(94, 50);
    setCursor(Qt::PointingHandCursor);
    m_square = new QWidget(this);
    m_square->setObjectName(QStringLiteral("widget"));
    m_square->setGeometry(0, 0, 50, 50);
    m_square->setFixedSize(50, 50);
    m_square->setAttribute(Qt::WA_StyledBackground);
    m_square->setStyleSheet(QStringLiteral("QWidget#widget{background:#e7eaea;}"));
    m_pictureLabel = new QLabel(m_square);
    m_pictureLabel->setObjectName(QStringLiteral("label_3"));
    m_pictureLabel->setGeometry(0, 0, 50, 50);
    m_reUploadLabel = new QLabel(m_square);
    m_reUploadLabel->setObjectName(QStringLiteral("label_2"));
    m_reUploadLabel->setGeometry(0, 32, 50, 18);
    m_reUploadLabel->setFixedSize(50, 18);
    m_reUploadLabel->setAlignment(Qt::AlignCenter);
    m_reUploadLabel->setStyleSheet(QStringLiteral("QLabel#label_2{font: 11px 'Microsoft Yahei';color:#ffffff;"
                                                  "background:rgba(114,114,115,50);}"));
    m_glyphLabel = new QLabel(m_square);
    m_glyphLabel->setObjectName(QStringLiteral("label"));
    m_glyphLabel->setGeometry(15, 13, 24, 24);
    m_glyphLabel->setFixedSize(24, 24);
    m_glyphLabel->setAlignment(Qt::AlignCenter);

    // The %1 takes a colour each time the glyph is recoloured, at construction and in colourGlyph.
    m_labelStyle = QStringLiteral("QLabel#label{background:transparent;color: %1;font: 19px;}");
    m_glyphLabel->setFont(CommonFun::getIconFont());
    m_glyphLabel->setText(QString(QChar(0xE691)));
    m_glyphLabel->setStyleSheet(m_labelStyle.arg(CommonFun::getSysUIData().getIconColor()));
    m_glyphLabel->move(dpiScaleInt(15), dpiScaleInt(13));
    m_reUploadLabel->move(dpiScaleInt(0), dpiScaleInt(32));
    m_reUploadLabel->hide();
    m_reUploadLabel->setText(QLatin1Char(' ') + QObject::tr("forceVoteReUpLoad"));
    // The widget filters its own events so eventFilter sees the Enter, Leave and press events used
    // for the glyph colour.
    installEventFilter(this);
}

void VoteImgAddBtn::setPicture(const QString &path)
{
    // The glyph is hidden before reading, so a file that does not read leaves the square empty,
    // and presses emit nothing unless the re-upload strip is shown.
    m_glyphLabel->hide();
    // The type comes from the content: a picture named after another type
    // shows all the same, and the user's file keeps its name.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    const int side = dpiScaleInt(50);
    m_pictureLabel->resize(side, side);
    // A failed read clears any earlier picture rather than keeping it.
    if (image.isNull()) {
        m_pictureLabel->clear();
        return;
    }
    // KeepAspectRatio fits the whole picture into the square: a 100 by 50 image becomes 50 by 25.
    m_pictureLabel->setPixmap(
        QPixmap::fromImage(image.scaled(m_pictureLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void VoteImgAddBtn::showReUpLoad()
{
    m_reUploadLabel->show();
}

bool VoteImgAddBtn::isGlyphShown() const
{
    return !m_glyphLabel->isHidden();
}

bool VoteImgAddBtn::isReUploadShown() const
{
    return !m_reUploadLabel->isHidden();
}

QPixmap VoteImgAddBtn::picture() const
{
    // Returns a null pixmap while no picture has been set or after a failed read.
    return m_pictureLabel->pixmap(Qt::ReturnByValue);
}

void VoteImgAddBtn::mousePressEvent(QMouseEvent *)
{
    if (isGlyphShown() || isReUploadShown())
        emit signal_imgAdd();
}

void VoteImgAddBtn::colourGlyph(const QString &colour)
{
    m_glyphLabel->setStyleSheet(dpiScaleStyleSheet(m_labelStyle.arg(colour)));
}

bool VoteImgAddBtn::eventFilter(QObject *watched, QEvent *event)
{
    // Once a picture has replaced the glyph, hovering changes nothing.
    if (watched == this && isGlyphShown()) {
        // The skin is read at each crossing, so a new skin shows at the next one.
        const QEvent::Type type = event->type();
        if (type == QEvent::Enter || type == QEvent::MouseButtonPress)
            colourGlyph(CommonFun::getSysUIData().getMainColor());
        else if (type == QEvent::Leave)
            colourGlyph(CommonFun::getSysUIData().getIconColor());
    }
    return QWidget::eventFilter(watched, event);
}

void VoteImgAddBtn::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The caption is translated again, with the same leading space as at construction.
    if (event->type() == QEvent::LanguageChange)
        m_reUploadLabel->setText(QLatin1Char(' ') + QObject::tr("forceVoteReUpLoad"));
}
