#pragma once
// The system's error numbers and file types said in Russian, for the messages of the file
// operations (reading pictures, saving them).

#include <string>

#include <sys/types.h>

// The Russian reason for a failed file operation, from the system's error number.
std::string SystemErrorReason(int error);

// The reason a file of this type is neither read nor replaced, or an empty text for a regular
// file.
std::string RefusedFileType(mode_t mode);
