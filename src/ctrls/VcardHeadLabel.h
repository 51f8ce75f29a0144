#pragma once

#include <QLabel>

// A label showing a person's head picture cut to a circle as wide as the
// label, or the default head picture when the file cannot be read.
class VcardHeadLabel : public QLabel
{
    Q_OBJECT

public:
    explicit VcardHeadLabel(QWidget *parent = nullptr);

    // The diameter is the label's width at the time of the call. A file
    // whose content is another picture type than its suffix says is first
    // given the right suffix.
    void setHeadImage(const QString &path);
};
