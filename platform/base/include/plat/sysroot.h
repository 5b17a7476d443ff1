// The machine state of the platform layer.
//
// Everything the original platform keeps machine-wide lives below one system
// root folder: the environment variable PCLDRV_ROOT names it; without it the
// root is "$XDG_DATA_HOME/pcldrv" (or "$HOME/.local/share/pcldrv").
//
//   <root>/machine.conf   settings of the machine, "key = value" lines
//   <root>/drives/<x>/    drive X: ("C:\Windows" is <root>/drives/c/Windows)
//   <root>/registry/      the registry hives (platform/registry)
//
// Drive Z: is the host's "/", so that any host file (a library in the build
// tree, say) has a path of the layer.
//
// Keys of machine.conf and their defaults:
//   clock          "real", or a fixed UTC time "YYYY-MM-DD hh:mm:ss[.mmm]"
//   timezone_bias  minutes to add to local time to get UTC (default 0)
//   ticks          "real", or a fixed tick count in milliseconds
//   user           user name (default "user")
//   computer       computer name (default "PCLHOST")
//   lcid           user and system locale (default 1033)
//   country        the locale's country number, LOCALE_ICOUNTRY (default 1)
//   idate          the short date order, LOCALE_IDATE (default by country)
//   ui_language    user interface language (default the lcid's language)
//   acp, oemcp     ANSI and OEM code pages (default 1252 and 437)
//   os_version     "major.minor.build" (default "10.0.19045")
//   os_platform    platform id (default 2)
//   os_csd         service-pack text (default empty)
//   os_sp          "major.minor" service pack (default "0.0")
//   windows_dir    (default "C:\Windows")
//   system_dir     (default "C:\Windows\System32")
//   temp_dir       (default "C:\Users\<user>\AppData\Local\Temp")
//   common_documents (default "C:\Users\Public\Documents")
//   appdata, local_appdata, common_appdata (the usual places below C:\Users and C:\ProgramData)
//   documents      the user's documents (default "C:\Users\<user>\Documents")
//   process        the program's file name as the driver sees it
//                  (default: the host program's file name)
// Folders named by the defaults are created when first asked for.
#pragma once

#include <string>

#include "win/types.h"

namespace plat {

// Host path of the system root (created when missing).
PLAT_API std::string SysRoot();

// A machine setting, or `fallback` when it is not set.
PLAT_API std::string MachineSetting(const std::string& key, const std::string& fallback = std::string());
// Sets a machine setting and writes machine.conf at once.
PLAT_API void SetMachineSetting(const std::string& key, const std::string& value);

// Path of the layer ("C:\x\y", "\x" on the current drive, "x\y" relative to
// the current folder, "Z:\home\...") to a host path, and back. Both forms use
// their own separators; "/" is accepted as a separator in the layer's paths.
PLAT_API std::string ToHostPath(const std::u16string& winPath);
PLAT_API std::u16string ToWinPath(const std::string& hostPath);

// Forgets every cached piece of machine state (the root, its settings, the
// current folder) so that the next call reads them afresh. Tests call it
// after they point PCLDRV_ROOT at a new root.
PLAT_API void ResetMachineState();

// UTF-8 <-> UTF-16 for the layer's own use (not a code page conversion).
PLAT_API std::u16string Utf8ToWide(const std::string& s);
PLAT_API std::string WideToUtf8(const std::u16string& s);

}  // namespace plat
