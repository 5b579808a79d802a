/*
 * Keeps the list's paths in one QStringList and shows them as a flat, one-column Qt model.
 * Callers' positions count from 1 and become rows by subtracting 1. Every change is wrapped in the
 * matching begin/end call or dataChanged signal, so attached views stay in step. A position
 * outside 1 to count() is ignored without any error.
 */
#include "FileList.h"

QString FileList::text(int position) const
{
    // value() gives an empty string for any position outside the list, e.g. 0 reads row -1.
    return m_items.value(position - 1);
}

void FileList::setText(int position, const QString &text)
{
    // Writing the text an item already holds emits no dataChanged.
    if (position < 1 || position > count() || m_items[position - 1] == text)
        return;
    m_items[position - 1] = text;
    const QModelIndex changed = index(position - 1);
    Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole});
}

void FileList::append(const QString &path)
{
    beginInsertRows({}, count(), count());
    m_items.append(path);
    endInsertRows();
}

void FileList::append(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Three paths appended to a list of 5 announce rows 5 to 7. An empty list returns before this,
    // because an empty row range cannot be announced.
    beginInsertRows({}, count(), count() + int(paths.size()) - 1);
    m_items.append(paths);
    endInsertRows();
}

void FileList::remove(int position)
{
    if (position < 1 || position > count())
        return;
    beginRemoveRows({}, position - 1, position - 1);
    m_items.removeAt(position - 1);
    endRemoveRows();
}

void FileList::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

int FileList::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows, which keeps the model flat.
    return parent.isValid() ? 0 : count();
}

QVariant FileList::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    if (role == Qt::DisplayRole)
        return m_items.at(index.row());
    return {};
}

QVariant FileList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnHeader();
    return {};
}

Qt::ItemFlags FileList::flags(const QModelIndex &index) const
{
    // The invisible root, the space below the items, is marked drop-enabled. Items carry no
    // editable or drag flags.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

bool IsInFileList(const FileList &list, const QString &path)
{
    return list.items().contains(path, Qt::CaseSensitive);
}
