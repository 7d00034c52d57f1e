// The editor forms of the kinds this module has; the others stay with the
// modules that bring them.
#include <QLineEdit>
#include <QPointer>

#include "editors/edshow.h"
#include "editors/fmctedit.h"
#include "editors/fmeditor.h"
#include "instrfiles/edopen.h"
#include "instrfiles/mdlfile.h"

QPointer<QLineEdit> gEdNameBox;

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
