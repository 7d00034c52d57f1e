// The kind and name of the open editor, for the viewer's curve of it (in a
// file of its own, so that the viewer's tests can give theirs).
#include "datasets/dsvwopeners.h"
#include "editors/edshow.h"
#include "instrfiles/edopen.h"
#include "platform/cp1252.h"

int16_t DsVwEditorKind() { return gEdKind; }

std::string DsVwEditorName() { return gEdNameBox ? Cp1252FromQ(gEdNameBox->text()) : std::string(); }
