// Dataset files (.ZQD) on the PC: the whole dataset read and written, and the
// flag letter rewritten in place. A dataset's file is found in gDsFolder by
// its name without regard to case and keeps its name on disk; only a name
// that passes DsNameValid becomes a file name. Failures show text 13600
// "Error reading from file %s" or 13610 "Error writing to file %s".
#pragma once

#include <string>

#include "frame/bytebuf.h"
#include "link/dscmd.h"

constexpr int32_t kDsMsgReadError = 13600;
constexpr int32_t kDsMsgWriteError = 13610;

// The bytes of the dataset file at path. The path must end in ".zqd" (any
// case), the file must exist and be no larger than kDsFileMax; otherwise
// 13600 and false.
bool DsFileLoad(const std::string& path, ByteBuf& bytes);
// The dataset in the file at path (DsParse). A damaged file gives 13600 and
// false; a record with a wrong checksum shows its box and the read succeeds.
bool DsFileRead(const std::string& path, DsHeaderRec& hdr, ByteBuf& nodes, ByteBuf& actTrace, ByteBuf& refTrace,
                ByteBuf& misc);
// Writes the dataset into gDsFolder, over the file that holds its name or as
// DsNameToFile(Name), safely (the old file stays whole until the new one is
// complete); the file's last-write time becomes the dataset's date as local
// time. Refused (13610, nothing written): a name that is not valid, header
// texts that cannot stand between quotes, buffers that are not whole records
// or hold a block with a wrong checksum (DsRecordsWhole), a dataset larger
// than kDsFileMax.
bool DsFileWrite(const DsHeaderRec& hdr, const ByteBuf& nodes, const ByteBuf& actTrace, const ByteBuf& refTrace,
                 const ByteBuf& misc);
// Rewrites the flag letter of the dataset's file in gDsFolder: one byte, the
// file keeps its length and every other byte. When the byte behind the eight
// leading fields is not a quote nothing is written and the result is true.
bool DsFileSetFlags(const std::string& name, bool locked, bool preset, bool restricted);
// The same in the dataset file at path (a file a list shows by its name on
// disk).
bool DsFileSetFlagsAt(const std::string& path, bool locked, bool preset, bool restricted);
// The file's name as the messages show it: the last part of the path.
std::string DsFileMsgName(const std::string& path);
// Sets the file's last-write time from the header's date (local time); a date
// that cannot be set leaves the time as it is.
void DsFileSetTime(const std::string& path, const DsHeaderRec& hdr);
// Writes bytes safely as the file at path; 13610 with its name and false on
// failure.
bool DsFileSave(const std::string& path, const ByteBuf& bytes);
