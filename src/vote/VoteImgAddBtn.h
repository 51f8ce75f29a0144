#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The small square at the right of a vote choice: a plus glyph until a
// picture is chosen, then the picture, and once its upload has ended a
// re-upload bar across its bottom. A click asks for a picture only while
// the glyph or the bar shows, so clicks are ignored while an upload runs.
// The glyph takes the skin's main colour under the pointer.
class VoteImgAddBtn : public QWidget
{
    Q_OBJECT

public:
    explicit VoteImgAddBtn(QWidget *parent = nullptr);

    // Shows the picture in place of the glyph. The file's type is read from
    // its content; the file itself is left as it is.
    void setPicture(const QString &path);
    void showReUpLoad();

    bool isGlyphShown() const;
    bool isReUploadShown() const;
    QPixmap picture() const;

signals:
    void signal_imgAdd();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void colourGlyph(const QString &colour);

    QString m_labelStyle;
    QWidget *m_square = nullptr;
    QLabel *m_pictureLabel = nullptr;
    QLabel *m_reUploadLabel = nullptr;
    QLabel *m_glyphLabel = nullptr;
};
