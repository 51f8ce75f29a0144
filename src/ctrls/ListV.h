#pragma once

#include <QListView>
#include <QModelIndex>
#include <QString>

class QStandardItemModel;

// The popup list of ComboboxEx. Its rows are QStandardItems of its own
// model, painted by ListvDelegate. Two modes:
//   0  plain rows: a press on a row reports it at once (clicked)
//   1  reply rows: a text area, an edit glyph and a delete glyph, each
//      reported by its own signal, and an add row (enabled or not)
// The list owns its model and its delegate.
class ListV : public QListView
{
    Q_OBJECT

public:
    // Item data roles.
    static constexpr int TextRole = Qt::UserRole + 17;
    static constexpr int ReplyRole = Qt::UserRole + 109;
    // "can_not_del" hides a reply row's delete glyph; only a row without a
    // marker reacts to a press there.
    static constexpr int DeleteMarkerRole = Qt::UserRole + 13;

    explicit ListV(QWidget *parent = nullptr);

    // Appends a row with the text under the role and fits the list's
    // height to the rows.
    void addItem(const QString &text, int role);
    // The same, at a row.
    void insertItem(int row, const QString &text, int role);
    // The list as tall as its rows, 30 pixels each.
    void fitHeightToRows();

    void setRole(int role) { m_role = role; }
    int role() const { return m_role; }
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    QStandardItemModel *standardModel() const { return m_model; }
    // The text of the row last pressed in plain mode.
    QString clickedText() const { return m_clickedText; }

signals:
    void signal_pressTextArea(QModelIndex index);
    void signal_pressEditArea(QModelIndex index);
    void signal_pressThrowArea(QModelIndex index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pressReplyRow(const QModelIndex &index, const QPoint &pos);
    QString replyToolTip(const QModelIndex &index, const QPoint &pos) const;

    int m_role = TextRole;
    QStandardItemModel *m_model = nullptr;
    QString m_clickedText;
    int m_mode = 0;
};
