// Sweep drag and drop: one private MIME type per measurement mode and sub
// mode (so a window holding sweeps takes only sweeps of its own kind), the
// drag payload (a short header and the sweep as a window-file trace record)
// and the drop into a trace window or onto the main window's background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/bytebuf.h"

class QMimeData;

// What the file export lends the drag and drop: a sweep's trace record and
// samples in the window-file encoding (file 0 is gDdPayload; export/zqsstream
// sets them) and the TAB text of its window (export/csvexport), set when the
// program starts.
struct DdCodecHooks {
    bool (*putTrace)(int16_t file, int16_t wv) = nullptr;
    bool (*getTrace)(int16_t file, int16_t win, int16_t wv, bool& active, int16_t version) = nullptr;
    bool (*getSamples)(int16_t file, int16_t idx, int16_t version) = nullptr;
    bool (*tabText)(const std::string& path, int16_t win, int16_t target) = nullptr;
};
extern DdCodecHooks gDdCodecs;

constexpr int16_t kDdFormatCount = 32;
constexpr int16_t kDdVersion = 15;
constexpr size_t kDdHeaderBytes = 8;

// The dragged sweep; gDdPayloadPos is the read position of a drop.
extern ByteBuf gDdPayload;
extern int32_t gDdPayloadPos;
// The TAB text of a dragged sweep's window, for targets that ask for text.
extern std::string gDdText;

std::string DdFormatName(const std::string& mode);
void DdRegisterFormats();
// The registered formats, row 1 first (empty until DdRegisterFormats).
const std::vector<std::string>& DdFormats();
// The format row of a trace window in use by its mode, sub mode and the
// transmission sub-mode of its active sweep; 0 when it has none.
int16_t DdGetFormat(int16_t win);
// The first row, in table order, that data carries; 0 none.
int16_t DdFindFormat(const QMimeData* data);
// gDdPayload := the payload of the sweep; true when the trace was written.
bool DdSetData(int16_t wv);
// Adds the sweep in gDdPayload to the trace window, or (-1) to a new one.
// A payload shorter than its header or of another version is refused
// before anything is touched; a failed read gives back what it took.
void DdDrop(int16_t target);
