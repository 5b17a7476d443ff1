// What the layer's own programs need of the registry beyond its calls: a
// whole key written in one change (the spooler's driver records, which a
// reader must never see half written), and the hives found damaged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/registry.h"

namespace plat {
namespace reg {

struct KeyValue {
  std::u16string name;
  DWORD type = REG_NONE;
  std::string bytes;
};

// Makes the key `subKey` below `key` (created with its parents when
// missing) hold exactly `values` and no sub keys, in one change of its
// hive: a reader in this or another process sees the old key or the new
// one, never a mix or none. The key keeps its identity, so handles open on
// it stay usable. ERROR_SUCCESS, or the error of the change (nothing is
// changed then).
PLAT_API LSTATUS ReplaceKey(HKEY key, LPCWSTR subKey, const std::vector<KeyValue>& values);

// A batch of changes of this process (batches nest; the outermost counts).
// Inside one, a change is made in memory, seen at once by this process, and
// kept pending; a hive is written once for all its pending changes (through
// a new file and a rename, as every change) when a key changed through is
// closed or flushed, when the outermost batch ends, or at the process's
// exit. Changes of other processes made meanwhile are kept: the pending
// changes are made again on the tree of the hive's file when it changed.
// Outside a batch every change is written as it is made.
PLAT_API void BeginChangeBatch();
// Ends a batch; ending the outermost writes every hive with pending
// changes. ERROR_SUCCESS, or the first write's error (the changes of a hive
// that could not be written are forgotten, as a failed change is).
PLAT_API LSTATUS EndChangeBatch();

// A batch for the lifetime of a scope.
class ChangeBatch {
 public:
  ChangeBatch() { BeginChangeBatch(); }
  ~ChangeBatch() { EndChangeBatch(); }
  ChangeBatch(const ChangeBatch&) = delete;
  ChangeBatch& operator=(const ChangeBatch&) = delete;
};

// The platform's own root for the spooler's job records, a hive file of its
// own ("PRINTJOBS.hive"): printing a job writes its record twice, and
// must not rewrite the machine's hive for it.
#define PLAT_HKEY_PRINT_JOBS ((HKEY)(ULONG_PTR)((LONG)0x80000070))

// A read snapshot of the calling thread (snapshots nest; the outermost
// counts): inside one, each hive's file is looked at by the first read
// only, and later reads take the tree as this process holds it; changes
// still look at the file under its lock. For a group of reads that belong
// together (one spooler call), so that they cost one look, not one each.
PLAT_API void BeginReadSnapshot();
PLAT_API void EndReadSnapshot();

class ReadSnapshot {
 public:
  ReadSnapshot() { BeginReadSnapshot(); }
  ~ReadSnapshot() { EndReadSnapshot(); }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
};

// The number of the tree this process holds of a predefined root's hive
// (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER ...), its file looked at as a read
// looks at it: the same number means the same keys and values, a changed
// file or a change of this process gives a new number, and no number is
// given twice in a process. 0 for a key that names no hive. For what is
// worked out of a hive's keys and kept until they change.
PLAT_API uint64_t HiveGeneration(HKEY root);

// Host paths of the copies that damaged hive files were moved to (each
// "<hive>.corrupt", made by the first change after the damage was found)
// since the last call, which empties the list. A program tells its user.
PLAT_API std::vector<std::string> TakeMovedAsideHives();

// Host paths of the hive files this process found damaged and read as
// empty, still in place (the first change moves them aside). A program
// that finds no printer says so in words.
PLAT_API std::vector<std::string> DamagedHives();

// The hive file whose last write in this process failed and the system's
// cause (errno: ENOSPC for a full disk); false when none failed. What a
// program says for a change refused with ERROR_CANTWRITE.
PLAT_API bool LastWriteFailure(std::string* path, int* error);

}  // namespace reg
}  // namespace plat
