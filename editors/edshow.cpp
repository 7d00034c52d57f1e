// The editor form of each file kind.
#include <QLineEdit>
#include <QPointer>

#include "editors/edshow.h"
#include "editors/fmctedit.h"
#include "editors/fmeditor.h"
#include "editors/fmstd.h"
#include "editors/fmtf.h"
#include "files/mdlfile.h"
#include "instrfiles/edopen.h"

// Only the cable and limit branch sets this. The pointer turns null by itself when the form, and
// its name box with it, is destroyed on leaving that branch, so a reader must test it first.
QPointer<QLineEdit> gEdNameBox;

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
