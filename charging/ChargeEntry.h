#pragma once

#include "charging/InChargePosting.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tavrix::Ui {
class ChargeGrid;
class PatientPanel;
struct ChargeLine;
} // namespace tavrix::Ui

namespace tavrix {

class Connection;

// What the in-patient and out-patient request entry screens share around
// their charge grid: posting under a new charge slip, and closing.
namespace ChargeEntry {

// Takes a new charge slip number and runs post with it (one of the postings,
// all or nothing), under the busy pointer. A failure is told to the clerk,
// naming the line that could not be posted; the number stays used. The slip
// number on success.
std::optional<QString> postUnderNewSlip(const std::function<void(const QString& slipNumber)>& post);

// Whether the clerk may close the screen: lines typed into the grid and not
// posted would be lost, so "Abandon current entry?" asks first. A ward's
// request stays pending when the screen closes, so it is let go without a question.
bool mayClose(const Ui::ChargeGrid& grid);

// The registration's pending requests from its ward or clinic, read on db and
// shown in the grid; failure names what could not be read.
void showWardRequests(Connection& db, Ui::ChargeGrid& grid, const QString& idNum, const QString& failure);

// The grid row as it is posted, carrying requestRef as its reference.
InChargePosting::Line postingLine(int row, const Ui::ChargeLine& g, const QString& requestRef);
// Refuses a slip whose line quantity or amount, or whose total, is beyond
// the charge limits: says which line and why (and enters a typed amount's
// cell again). True when everything is within them.
bool withinLimits(Ui::ChargeGrid& grid, const QList<InChargePosting::Line>& lines);
// The sum of the amounts of the lines that name an item, as the total box shows it.
QString totalOf(const QList<InChargePosting::Line>& lines);

// The bold "Total:" box under the grid, in its row; total receives the box.
QHBoxLayout* totalRow(QWidget* parent, QLineEdit*& total);
// The bold "Dept. Codes : " title that starts the legend row.
QLabel* legendTitle(QWidget* parent);

// The patient panel above the examinations: names and hospital on top,
// civil status, sex, birth and address below.
QHBoxLayout* patientTopRow(Ui::PatientPanel& patient);
QHBoxLayout* patientMiddleRow(Ui::PatientPanel& patient);

} // namespace ChargeEntry
} // namespace tavrix
