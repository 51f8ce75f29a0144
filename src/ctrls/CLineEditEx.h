#pragma once

#include "CLineEditBase.h"

class CIconButtonEx;
class QHBoxLayout;
class QLabel;

// The general single-line field of dialogs and forms: a skinned line edit
// with, at most one of, a delete button (with a thin separator) or a
// password display button inside its right end. The field reports clicks
// of either button as signals and leaves their meaning to its owner.
//
// The field has no skin-change slot: it takes the current skin again each
// time the pointer enters the edit. Its own sheet gives the edit's standard
// context menu the library's menu look.
class CLineEditEx : public CLineEditBase
{
    Q_OBJECT

public:
    explicit CLineEditEx(QWidget *parent = nullptr);

    // Gives or takes the inner edit's focus.
    void setFocus();

    // Each adds its button once; a field takes only one of the two.
    void addDeleteBtn();
    void addDisplayBtn();
    // Each acts only on a button that was added.
    void setDeleteBtnVisible(bool visible);
    void setDisplayBtnVisible(bool visible);
    // Normal echo with the "shown" glyph, or password echo with the
    // "hidden" glyph.
    void setPasswordVisible(bool shown);

    void updateStyle();

signals:
    // Focus loss of the inner edit.
    void signal_foucsout();
    void signal_delete();
    void signal_display();

public slots:
    // Only the search field has a glyph to change.
    void slot_changeSearchBtnImg(const QString &strCurSearchStr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    CIconButtonEx *createGlyphButton(const QSize &size, int glyph, int pixelSize);
    // Puts the widgets at the right end inside the edit, behind a stretch,
    // and keeps the text clear of them.
    void placeInsideEdit(const QList<QWidget *> &widgets);

    QHBoxLayout *m_outerLayout = nullptr;
    QWidget *m_lineEditWidget = nullptr;
    QHBoxLayout *m_innerLayout = nullptr;
    CIconButtonEx *m_deleteBtn = nullptr;
    QLabel *m_separator = nullptr;
    CIconButtonEx *m_displayBtn = nullptr;
};
