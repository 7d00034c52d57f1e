/*
 * Keeps each control's text id as a dynamic property and reads it back on mouse Enter; an unset
 * property reads as 0 and clears the help.
 */
#include "windows/forms/dlgstatus.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "app/bracket.h"

void ScDlgSetStatusHelp(QWidget* control, int32_t id) { control->setProperty("statusId", id); }

void ScDlgStatusHelpEvent(QWidget* form, QObject* watched, QEvent* ev) {
    if (ev->type() != QEvent::Enter) return;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return;
    const int32_t id = w->property("statusId").toInt();
    if (w == form || id == 0)
        StatClearHelp();
    else
        StatHelpLng(id);
}
