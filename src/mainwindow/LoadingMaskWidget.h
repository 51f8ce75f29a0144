#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QMovie;

// A modal, half-transparent box with a loading animation and a text, shown
// by a window while its request runs. Placing, showing and hiding it are the
// owner's business; the animation runs between start and stop.
class LoadingMaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingMaskWidget(QWidget *parent = nullptr);
    ~LoadingMaskWidget() override;

    void start();
    void stop();

protected:
    void changeEvent(QEvent *event) override;

private:
    void setupForm();
    void retranslateForm();

    QLabel *m_loadingGif = nullptr;
    QLabel *m_text = nullptr;
    std::unique_ptr<QMovie> m_movie;
};
