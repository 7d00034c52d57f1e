// Sweep drag and drop: the drag payload and one MIME type per measurement
// mode, named after the product, its version and the mode ("ANALYZER").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bytebuf.h"

class QMimeData;

// The dragged sweep in the memory form of the window-file field stream.
extern ByteBuf gDdPayload;

std::string DdFormatName(const std::string& mode);
void DdRegisterFormats();
// The registered formats (empty until DdRegisterFormats).
const std::vector<std::string>& DdFormats();
// 1-based number of the first registered format that data carries, 0 none.
int16_t DdFindFormat(const QMimeData* data);
// Shows the sweep in gDdPayload: -1 opens a new trace window.
void DdDrop(int16_t win);
