/*
 * Runs one line's statements and rethrows any DbError or standard exception as that line's
 * LineFailure. Other exceptions get number 0.
 */
#include "data/LinePosting.h"

namespace tavrix::LinePosting {

void send(const LineFailure::Line& line, const std::function<void()>& statements) {
    try {
        statements();
    } catch (const DbError& e) {
        throw LineFailure(line, e);
    } catch (const std::exception& e) {
        throw LineFailure(line, DbError(0, QString::fromUtf8(e.what())));
    }
}

} // namespace tavrix::LinePosting
