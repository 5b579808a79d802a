#pragma once
#include <QAbstractListModel>
#include <QStringList>

// The ordered source files of the main window's list. Each item is one text,
// the full path exactly as the adding procedure made it; positions count
// from 1. Appending makes no test of any kind and the list never sorts.
class FileList : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // The text at a position from 1 to count().
    QString text(int position) const;
    void setText(int position, const QString &text);

    void append(const QString &path);
    void append(const QStringList &paths);
    void remove(int position);
    void clear();

    const QStringList &items() const { return m_items; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static QString columnHeader() { return QStringLiteral("WebM File(s)"); }

private:
    QStringList m_items;
};

// True when some item's text equals path exactly: case-sensitive, no trimming.
bool IsInFileList(const FileList &list, const QString &path);
