#pragma once
#include "platform/report/Report.h"
#include <QDate>
#include <functional>

// The period runner of the report family: the shared period window, then the
// report built over the chosen period in the preview, then the memory trim.
// Nothing happens when the period window is cancelled.
void RelatorioDoPeriodo(const std::function<report::Printable(const QDate &inicial, const QDate &final)> &monta);

// A period as report titles print it: "01/11/2026 à 30/11/2026".
QString TextoDoPeriodo(const QDate &inicial, const QDate &final);

