#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace tavrix::Ui {
class ChargeGrid;
}

namespace tavrix {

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

} // namespace ChargeEntry
} // namespace tavrix
