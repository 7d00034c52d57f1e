// The editor forms of the kinds this module has; the others stay with the
// modules that bring them.
#include <QLineEdit>
#include <QPointer>

#include "editors/fmctedit.h"
#include "editors/fmeditor.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlfile.h"
#include "platform/cp1252.h"

namespace {
QPointer<QLineEdit> gEdNameBox;  // the name box of the open editor with a curve
}

__attribute__((weak)) void EdShowTransducerEditor() { gEdPath.clear(); }
__attribute__((weak)) void EdShowStandardsEditor() { gEdPath.clear(); }

void EdShowEditor(int16_t kind) {
    if (kind == kFileCable || kind == kFileLimit) {
        FmEditor form;
        gEdNameBox = form.TbName;
        DlgShowModal(&form);
    } else if (kind == kFileChannels) {
        FmCTEdit form;
        DlgShowModal(&form);
    } else if (kind == kFileTransducer) {
        EdShowTransducerEditor();
    } else {
        EdShowStandardsEditor();
    }
}

int16_t DsVwEditorKind() { return gEdKind; }

std::string DsVwEditorName() { return gEdNameBox ? Cp1252FromQ(gEdNameBox->text()) : std::string(); }
