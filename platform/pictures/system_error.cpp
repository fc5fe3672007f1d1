/*
 * Turns errno values and file mode bits into short Russian phrases, uncapitalised and without a
 * full stop so that they fit inside a longer message.
 */
#include "platform/pictures/system_error.h"

#include <cerrno>

#include <sys/stat.h>

std::string SystemErrorReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return "файл не найден";
    case EACCES:
    case EPERM: return "нет доступа";
    case ELOOP: return "слишком много символических ссылок на пути";
    case ENAMETOOLONG: return "слишком длинное имя";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ENOMEM: return "не хватает памяти";
    case EIO: return "ошибка ввода-вывода";
    case ENXIO:
    case ENODEV: return "это не обычный файл, а устройство или сокет";
    case EISDIR: return "это папка, а не файл";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "исчерпана дисковая квота";
    case EFBIG: return "файл больше, чем разрешено системой";
    case EROFS: return "диск доступен только для чтения";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    // The number is kept so that a code without its own phrase can still be identified: 22 gives
    // "системная ошибка 22".
    default: return "системная ошибка " + std::to_string(error);
    }
}

std::string RefusedFileType(mode_t mode)
{
    // Empty means accepted, so callers test the text for emptiness.
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return "это папка, а не файл";
    if (S_ISFIFO(mode))
        return "это канал, а не обычный файл";
    if (S_ISSOCK(mode))
        return "это сокет, а не обычный файл";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "это устройство, а не обычный файл";
    // Reached by the types not named above, such as a symbolic link when the mode comes from
    // lstat.
    return "это не обычный файл";
}
