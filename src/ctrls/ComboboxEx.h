#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class CIconButtonEx;
class ListV;
class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QHBoxLayout;
class QLineEdit;

// The library's drop-down selector, used in place of QComboBox: a read-only
// edit showing the chosen text, elided to fit, with an arrow glyph at its
// right end, over a popup list (ListV) of choices. Its signals and most
// operations mirror QComboBox's. The list can also run in reply mode, whose
// rows report their text, edit and delete areas by signals of their own.
//
// Rows are added first and the list's height set afterwards: adding a row
// fits the height to the rows again. The combo owns its popup list.
class ComboboxEx : public QWidget
{
    Q_OBJECT

public:
    explicit ComboboxEx(QWidget *parent = nullptr);
    ~ComboboxEx() override;

    // The role the row texts are stored and read under becomes the
    // variant's number (every caller passes 273, ListV::TextRole).
    void addItem(const QString &text, const QVariant &role);
    // Each text under ListV::TextRole; returns the number added.
    int addItems(const QStringList &texts);
    void insertItem(int index, const QString &text, const QVariant &role);
    void removeItem(int index);
    // Removes the rows from index to the end; the list keeps its height.
    void removeItemsFrom(int index);
    int count() const;

    // The list's current row; 0, not -1, while it has none.
    int currentIndex() const;
    // The text of the row last chosen through the combo; empty when there
    // is none.
    QString currentText() const;
    QString itemText(int row) const;
    QVariant itemData(int row, int role = Qt::UserRole) const;
    bool setItemData(int row, const QVariant &value, int role = Qt::UserRole);
    void setItemText(int row, const QString &text);
    int findData(const QVariant &value, int role = Qt::UserRole,
                 Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const;
    int findText(const QString &text, Qt::MatchFlags flags = Qt::MatchExactly | Qt::MatchCaseSensitive) const;

    // Five rows of 30 pixels at most, plus the list's two border lines.
    void setListHeight(int height);
    void setScrollBarVisible(bool visible);
    // 0 plain rows, 1 reply rows.
    void setListMode(int mode);
    void setPopupEnabled(bool on) { m_popupEnabled = on; }
    // Acts on the arrow only.
    void setEnabled(bool on);
    bool isEditable() const { return true; }

    // The same on the inner edit; setText shows the text without eliding.
    void setText(const QString &text);
    void setMaxLength(int length);
    void setFrame(bool on);
    // The inner edit's and the list's.
    void setFont(const QFont &font);
    // The inner edit's and the combo's.
    void setFixedWidth(int width);

    QAbstractItemView *view() const;
    QAbstractItemModel *model() const;
    QAbstractItemDelegate *itemDelegate() const;
    QModelIndex rootIndex() const;
    int columnCount() const;
    void setModelColumn(int column);
    QLineEdit *lineEdit() const { return m_lineEdit; }

    void updateStyle();

signals:
    void activated(int index);
    void activated(const QString &text);
    void currentIndexChanged(int index);
    void currentIndexChanged(const QString &text);
    void highlighted(int index);
    void highlighted(const QString &text);
    // The reply text is empty for the add row.
    void signal_pressEditArea(int index, QString text);
    void signal_pressThrowArea(QString text, int row);

public slots:
    // Removes every row; the edit, the chosen row and the list's height stay.
    void clear();
    void clearEditText();
    // Shows the row's text without any signal.
    void setCurrentIndex(int index);
    void setEditText(const QString &text);
    void slot_pressThrowArea(const QModelIndex &index);
    void slot_pressEditArea(const QModelIndex &index);
    void slot_pressTextArea(const QModelIndex &index);
    void slot_editingFinished();
    void slot_clicked(const QModelIndex &index);
    void slot_activated(const QModelIndex &index);
    void slot_hovered(const QModelIndex &index);
    // Opens the closed list, when it has rows and may open, or closes it.
    void slot_listViewShow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildForm();
    void createList();
    void createArrow();
    void connectList();
    void setTextRole(const QVariant &role);
    // The width the edit shows its text in, beside the arrow.
    int visibleTextWidth() const;
    // Shows the text elided to that width, now and whenever the edit
    // changes its size.
    void showElided(const QString &text);
    void fitShownText();
    // Keeps the row, closes the list and reports the choice.
    void choose(int row, const QString &text);

    QHBoxLayout *m_layout = nullptr;
    QLineEdit *m_lineEdit = nullptr;
    ListV *m_list = nullptr;
    int m_role = 0;
    bool m_popupEnabled = true;
    int m_keptIndex = -1;
    CIconButtonEx *m_arrowBtn = nullptr;
    // The text the edit shows elided, and the elided form as shown.
    QString m_shownText;
    QString m_elidedText;
};
