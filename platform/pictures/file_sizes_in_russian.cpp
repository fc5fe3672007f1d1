/*
 * Slips a proxy between a file dialog's file system model and its view, replacing only the
 * displayed text of file sizes as it is asked for.
 */
#include "platform/pictures/file_sizes_in_russian.h"

#include "platform/pictures/data_size.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace {

// QFileSystemModel's column of the sizes.
constexpr int sizeColumn = 1;

class RussianSizes : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == sizeColumn) {
            const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
            // The index belongs to the proxy, so it is mapped before the file model can use it.
            const QModelIndex file = mapToSource(index);
            // Folders and a source of another type fall through to the source's own text.
            if (files && file.isValid() && !files->isDir(file))
                return QString::fromStdString(RussianDataSize(files->size(file)));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

void ShowFileSizesInRussian(QFileDialog &dialog)
{
    // The dialog owns the proxy, and gives it its file system model.
    dialog.setProxyModel(new RussianSizes(&dialog));
}
