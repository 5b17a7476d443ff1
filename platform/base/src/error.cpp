// The last-error code of the calling thread, and the host error numbers
// translated to it.
#include "win/error.h"

#include <errno.h>

#include "internal.h"

namespace {
// Keeps one last-error code per thread, so a failure in one thread does not disturb another's, and
// turns host errno values into such codes.
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError(void) { return t_lastError; }

void SetLastError(DWORD code) { t_lastError = code; }

namespace plat {
namespace internal {

// Several host errors share one code, so the mapping cannot be reversed, and an unlisted number
// becomes ERROR_INVALID_FUNCTION. ENOENT is "file not found" here because no path is at hand to
// tell whether its folder is missing.
DWORD ErrnoToWin(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG:
      return ERROR_INVALID_NAME;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case EBUSY:
    case ETXTBSY:
      return ERROR_SHARING_VIOLATION;
    default:
      return ERROR_INVALID_FUNCTION;
  }
}

void SetErrorFromErrno(int err) { SetLastError(ErrnoToWin(err)); }

}  // namespace internal
}  // namespace plat
