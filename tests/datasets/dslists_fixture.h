// Dataset list tests: a PC list and an instrument list of three columns, the
// questions answered from a queue of button names ("BtYes", "BtNo",
// "BtYesAll", "BtNoAll", "BtCancel", "BtOk"; an empty queue closes the box
// unanswered), every box's text noted.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/bytebuf.h"
#include "platform/dialogseam.h"

// A minimal dataset file by the file layout: the header text, ",#0", one
// settings node (84, last, two data bytes) and the closing 0 byte.
ByteBuf DsMinimalFile(const std::string& name, int version = 13, char flag = 'N', int type = 12);

struct DsAnswers {
    std::deque<std::string> queue;
    std::vector<std::string> texts;
    // A responder that notes every box and presses the next queued button;
    // other dialogs (by object name) go to other.
    SeamResponder Responder(std::function<void(QDialog*)> other = {});
};

std::unique_ptr<QTreeWidget> DsMakeList();
// The texts of the list's items (column 0) in list order.
std::vector<std::string> DsListTexts(QTreeWidget* list);
QTreeWidgetItem* DsListItem(QTreeWidget* list, const std::string& text);
void DsSelect(QTreeWidget* list, const std::vector<std::string>& texts);
// The lines of a simulator transcript (the "rx" answer): each up to its CR.
std::vector<std::string> DsRxLines(std::string rx);
