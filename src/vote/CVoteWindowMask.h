#pragma once

#include <QPointer>

class QWidget;

// The dark veil a vote window lays over its frame while a voters window
// stands in front of it: a child of the frame, made on first use and kept,
// black at 40 % opacity.
class CVoteWindowMask
{
public:
    explicit CVoteWindowMask(QWidget *frame);

    // Covers the whole frame as it is now.
    void show();
    // Nothing to do before the first show.
    void hide();
    QWidget *widget() const { return m_mask; }

private:
    QWidget *m_frame;
    QPointer<QWidget> m_mask;
};
