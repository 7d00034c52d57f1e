#include "app/fmlogo.h"

#include <QLabel>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>

#include "app/fmlogobaked.h"
#include "app/fmlogodraw.h"
#include "app/mfmain.h"
#include "platform/eventloop.h"

FmLogo::FmLogo() {
    setObjectName("FmLogo");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ImLogo = new QLabel(this);
    ImLogo->setObjectName("ImLogo");
    TmLogo = new QTimer(this);
    TmLogo->setObjectName("TmLogo");
    TmLogo->setInterval(5000);
    TmLogo->setSingleShot(false);
    connect(TmLogo, &QTimer::timeout, this, [this] {
        TmLogo->stop();
        timeUp_ = true;
        DlgUnload(this, 0);
    });
}

void FmLogo::FormLoad() {
    if (loaded_) {
        // The time ran out before the stay began (a wait of the start that
        // let the timer through): the stay ends at once.
        if (timeUp_) TmLogo->start(0);
        return;
    }
    loaded_ = true;
    QPixmap picture = gMfMain ? gMfMain->ImLogo : FmLogoPicture();
    ImLogo->setPixmap(picture);
    ImLogo->setGeometry(0, 0, picture.width(), picture.height());
    setFixedSize(picture.width(), picture.height());
    DlgBegin(this, false);
    TmLogo->start();
}

QPixmap FmLogoPicture() {
    QImage picture(kFmLogoWidth, kFmLogoHeight, QImage::Format_RGB32);
    auto* at = reinterpret_cast<uint32_t*>(picture.bits());
    const std::size_t size = static_cast<std::size_t>(kFmLogoWidth) * kFmLogoHeight;
    std::size_t filled = 0;
    for (std::size_t i = 0; i < kFmLogoBakedRuns && filled < size; ++i) {
        const std::size_t n = std::min<std::size_t>(kFmLogoBaked[2 * i], size - filled);
        std::fill_n(at + filled, n, kFmLogoBaked[2 * i + 1]);
        filled += n;
    }
    if (filled != size) return QPixmap();
    return QPixmap::fromImage(std::move(picture));
}

void FmLogoShowEarly(FmLogo& logo) {
    logo.FormLoad();
    // Modal from its first showing: the stay's exec finds it so.
    logo.setModal(true);
    logo.show();
    // Mapped is not yet drawn: the window system tells when the window can
    // take its picture. A session that never shows it holds the start up no
    // longer than this.
    EvWaitFor([&logo] { return logo.windowHandle() && logo.windowHandle()->isExposed(); }, 500);
    logo.repaint();
    DoEvents();
}
