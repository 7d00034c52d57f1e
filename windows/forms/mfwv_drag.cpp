/*
 * Carries a sweep out of a trace window by drag and drop and takes one in. MfWvSweepDrag starts
 * the drag with a data object that makes its bytes on request; a filter on each graph box passes
 * drag events to MfWvDragOver and MfWvDragDrop. Dropped on its own window, a drag shifts the sweep
 * vertically; on another window it copies the sweep. DragSourceWin in the form's mouse record
 * tells the two apart, and holds the window number only while the drag runs. Qt's copy and move
 * actions stand for the program's copy and scroll effects.
 */
#include "windows/forms/mfwv_drag.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include "frame/bracket.h"
#include "frame/bytebuf.h"
#include "frame/captions.h"
#include "frame/imglst.h"
#include "frame/pictures.h"
#include "frame/proj.h"
#include "platform/cp1252.h"
#include "platform/picturebox.h"
#include "windows/ddformats.h"
#include "windows/forms/mfwv.h"
#include "windows/forms/mfwv_mouse.h"
#include "windows/forms/mfwv_sweep.h"
#include "windows/registry.h"
#include "windows/render/wvsweep.h"
#include "windows/trace/wvcmds.h"
#include "windows/trace/wvpools.h"

namespace {

const QString kText = QStringLiteral("text/plain");

// Rows count from 1: row 1 is the first entry of DdFormats(). Zero, negative and too large rows
// give an empty name; the sign is tested before the cast, which would turn a negative row into a
// huge one.
QString FormatName(int16_t row) {
    return row > 0 && size_t(row) <= DdFormats().size() ? QString::fromStdString(DdFormats()[row - 1]) : QString();
}

// The drag's data object: what it offers is announced at the start, the
// bytes are made only when a target asks for them.
class SweepMime : public QMimeData {
public:
    SweepMime(int16_t win, QString format) : win_(win), format_(std::move(format)) {}

    // The window's own format stands first, ahead of the plain text that is offered in each case.
    // Without a format name only the text is left.
    QStringList formats() const override {
        QStringList f;
        if (!format_.isEmpty()) f << format_;
        f << kText;
        return f;
    }
    bool hasFormat(const QString& mime) const override { return formats().contains(mime); }

protected:
    // The active sweep is looked up when the target asks, not when the drag began. An invalid
    // QVariant means that the data could not be made.
    QVariant retrieveData(const QString& mime, QMetaType) const override {
        const WvWindowRec* w = WvWinRecOf(win_);
        if (!w) return {};
        if (!format_.isEmpty() && mime == format_) {
            if (!DdSetData(w->ActWv)) return {};
            // QByteArray copies the bytes, so the shared buffer can be filled again without
            // changing what the target received.
            return QByteArray(reinterpret_cast<const char*>(gDdPayload.data()), qsizetype(gDdPayload.size()));
        }
        if (mime == kText) {
            // The codec hook writes its result into the shared gDdText, so what an earlier request
            // left there is cleared first.
            gDdText.clear();
            if (!gDdCodecs.tabText || !gDdCodecs.tabText("", win_, 2)) return {};
            return Cp1252ToQ(gDdText);
        }
        return {};
    }

private:
    int16_t win_;
    QString format_;
};

uint32_t EffectOf(Qt::DropAction a) {
    return a == Qt::CopyAction ? kDdEffectCopy : a == Qt::MoveAction ? kDdEffectScroll : 0;
}

uint32_t EffectsOf(Qt::DropActions a) {
    return (a & Qt::CopyAction ? kDdEffectCopy : 0) | (a & Qt::MoveAction ? kDdEffectScroll : 0);
}

// Copy wins when both effects are set; scroll becomes a move only when it stands alone.
Qt::DropAction ActionOf(uint32_t effect) {
    return effect & kDdEffectCopy ? Qt::CopyAction : effect == kDdEffectScroll ? Qt::MoveAction : Qt::IgnoreAction;
}

// The north-south sizing pointer as a picture, for the drag's move cursor.
QPixmap SizeVerPixmap() {
    QPixmap pic(16, 16);
    pic.fill(Qt::transparent);
    QPainter p(&pic);
    // A wide white stroke under the thin black one gives the shaft an outline that shows on dark
    // ground.
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(8, 2, 8, 13);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(8, 1, 8, 14);
    const QPoint up[3] = {{8, 0}, {4, 4}, {12, 4}}, down[3] = {{8, 15}, {4, 11}, {12, 11}};
    p.setBrush(Qt::black);
    p.drawPolygon(up, 3);
    p.drawPolygon(down, 3);
    return pic;
}

// Blocks until the drag ends and returns the effect of the action that was carried out, 0 for
// none.
uint32_t ExecDrag(QDrag* drag) { return EffectOf(drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction)); }

bool Carries(const QMimeData* data, int16_t row) { return row > 0 && data && data->hasFormat(FormatName(row)); }

// The plot rectangle widened 3 px left and right and 8 px up and down.
bool InDropArea(const WvWindowRec& w, int32_t x, int32_t y) {
    // The edges count as inside. With the plot's left at 40 and top at 20, the area begins at x 37
    // and y 12.
    return x >= w.RcCurves.left - 3 && x <= w.RcCurves.right + 3 && y >= w.RcCurves.top - 8 &&
           y <= w.RcCurves.bottom + 8;
}

// Owned by the form, so the form pointer it holds stays valid as long as the filter exists. Drag
// events end here and do not reach the picture box; all other events pass.
class DropEvents : public QObject {
public:
    explicit DropEvents(MfWv* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // Fits both cases, as Qt derives the enter event from the move event.
            auto* de = static_cast<QDragMoveEvent*>(ev);
            const bool enter = ev->type() == QEvent::DragEnter;
            if (enter && !DdFindFormat(de->mimeData())) {
                de->ignore();
                return true;
            }
            const QPoint p = de->position().toPoint();
            const uint32_t e =
                MfWvDragOver(form_, de->mimeData(), p.x(), p.y(), false, EffectsOf(de->possibleActions()));
            // A drag that carries a sweep is followed over the whole graph
            // (the enter is taken), so that it is offered where the plot
            // begins; the move decides the drop.
            if (e) {
                de->setDropAction(ActionOf(e));
                de->accept();
            } else if (enter) {
                de->setDropAction(Qt::IgnoreAction);
                de->accept();
            } else {
                de->ignore();
            }
            return true;
        }
        // Leaving has no data or position; the call is made so that a shift preview in the source
        // window is taken back.
        case QEvent::DragLeave: MfWvDragOver(form_, nullptr, 0, 0, true, 0); return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(ev);
            const QPoint p = de->position().toPoint();
            const uint32_t e = MfWvDragDrop(form_, de->mimeData(), p.x(), p.y());
            if (e) {
                de->setDropAction(ActionOf(e));
                de->accept();
            } else {
                de->ignore();
            }
            return true;
        }
        default: return false;
        }
    }

private:
    MfWv* form_;
};

}  // namespace

// The drag is started through this pointer, so another function can stand in for the blocking Qt
// call.
MfWvDragRunner gMfWvDragRunner = ExecDrag;

// The caller owns the returned object until it hands it to a QDrag, which then takes it over.
QMimeData* MfWvDragData(int16_t win) { return new SweepMime(win, FormatName(DdGetFormat(win))); }

// Only the copy effect picks message 17031; scroll and no effect at all both show 17029. Without
// an active curve the label is empty.
void MfWvDragFeedback(int16_t win, uint32_t effect) {
    const WvWindowRec* w = WvWinRecOf(win);
    const int16_t idx = w ? WvGetCvIdx(w->ActWv) : -1;
    const std::string label = idx >= 0 ? gWvCurveRecs[idx].Label : std::string();
    StatPutHelp(LangStr1Arg(effect & kDdEffectCopy ? 17031 : 17029, label));
}

// Returns only after the drag has ended, so the state set before the runner is in force for every
// drag event in between.
void MfWvSweepDrag(MfWv* form, int16_t win) {
    MfWvMouseRec& m = MfWvMouseOf(form);
    // Must be set before the runner starts: the over and drop handlers compare it with their own
    // window to choose between shifting and copying.
    m.DragSourceWin = win;
    auto* drag = new QDrag(form->PbGraph);
    drag->setMimeData(MfWvDragData(win));
    const QPixmap copy = ImgLstPicture("DRAG_CURSOR");
    // A missing picture leaves Qt's own pointer for that action in place.
    if (!copy.isNull()) drag->setDragCursor(copy, Qt::CopyAction);
    drag->setDragCursor(SizeVerPixmap(), Qt::MoveAction);
    const QPixmap none = PicPixmap("no-entry", 16);
    if (!none.isNull()) drag->setDragCursor(none, Qt::IgnoreAction);
    QObject::connect(drag, &QDrag::actionChanged, form,
                     [win](Qt::DropAction a) { MfWvDragFeedback(win, EffectOf(a)); });
    gMfWvDragRunner(drag);
    drag->deleteLater();
    // The release of the press may never arrive: state 4 lets the next
    // press start afresh.
    if (form->PbGraph) form->PbGraph->unsetCursor();
    MouseMoveIdle();
    m.GraphMouseState = 4;
    // With the mark gone, a later drag from elsewhere is treated as a copy into this window again.
    m.DragSourceWin = -1;
}

// Returns the effect a drop here would have, 0 for none, limited to what the source allows. In the
// source window it also moves the preview.
uint32_t MfWvDragOver(MfWv* form, const QMimeData* data, int32_t x, int32_t y, bool leaving, uint32_t allowed) {
    const int16_t win = form ? form->WinNo : 0;
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w) return 0;
    const MfWvMouseRec& m = MfWvMouseOf(form);
    if (m.DragSourceWin == win) {
        if (!leaving && !Carries(data, DdGetFormat(win))) return 0;
        if (!leaving && InDropArea(*w, x, y)) {
            // The shift is counted from the press, upwards positive: pressed at y 200 and now at
            // 170 gives 30. The last argument is false for a preview; the drop passes true.
            WvDragRef(w->ActWv, m.PressPoint[1] - y, false);
            return allowed & kDdEffectScroll;
        }
        // Outside the plot area or on leaving, the sweep's preview is reset, as no shift would
        // follow from there.
        GraphShiftPreviewReset(w->ActWv);
        return 0;
    }
    if (leaving || !ProjIsIdle() || !InDropArea(*w, x, y)) return 0;
    // An empty window takes any format the table knows. One with sweeps takes only its own format,
    // and only while it holds fewer than kWvSweepsPerWin.
    if (WvWinIsEmpty(win)) return DdFindFormat(data) ? allowed & kDdEffectCopy : 0;
    if (WvCount(win) < kWvSweepsPerWin && Carries(data, DdGetFormat(win))) return allowed & kDdEffectCopy;
    return 0;
}

// Only y matters, and only for the shift within the source window; a sweep from elsewhere is added
// without regard to where it fell.
uint32_t MfWvDragDrop(MfWv* form, const QMimeData* data, int32_t, int32_t y) {
    const int16_t win = form ? form->WinNo : 0;
    const WvWindowRec* w = WvWinRecOf(win);
    if (!w || !data) return 0;
    const MfWvMouseRec& m = MfWvMouseOf(form);
    if (m.DragSourceWin == win) {
        WvDragRef(w->ActWv, m.PressPoint[1] - y, true);
        return kDdEffectScroll;
    }
    // The same choice as during the move: an empty window goes by the data's format, a filled one
    // by its own.
    const int16_t row = WvWinIsEmpty(win) ? DdFindFormat(data) : DdGetFormat(win);
    if (!Carries(data, row)) return 0;
    const QByteArray bytes = data->data(FormatName(row));
    // DdDrop is given only the window number, so the payload has to be in the shared buffer before
    // the call.
    gDdPayload = GnlBufCopy(ByteBuf(bytes.begin(), bytes.end()));
    DdDrop(win);
    return kDdEffectCopy;
}

// PbGraph must exist already. The box has to accept drops itself, or Qt would not send it the drag
// events that the filter handles.
void MfWvDropInstall(MfWv* form) {
    form->PbGraph->setAcceptDrops(true);
    form->PbGraph->installEventFilter(new DropEvents(form));
}
