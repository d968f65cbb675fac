#pragma once

#include "data/DbError.h"

#include <QString>

#include <functional>

namespace tavrix {

class Connection;

// Who posts, and on what: the user's connection and the session's values a
// save writes with every line. A screen passes its own; nothing that posts
// reaches for the session itself.
struct Poster {
    Connection& db;
    QString revenueId; // the department
    QString user;      // the employee code
};

// A line of a slip or a receipt that could not be posted or cancelled: the
// grid row it came from and what the clerk reads of it, with the server's
// number and words. The whole slip or receipt is rolled back with it.
class LineFailure : public DbError {
public:
    struct Line {
        int row = 0; // as the screen counts its rows
        QString department, code, description;
    };

    LineFailure(Line line, const DbError& error)
        : DbError(error.number(), error.message(), error.statement()), line(std::move(line)),
          reason(error.message()) {}

    Line line;
    QString reason; // the server's words
};

namespace LinePosting {

// Sends what one line needs, inside the caller's transaction; any failure
// comes back as that line's LineFailure.
void send(const LineFailure::Line& line, const std::function<void()>& statements);

} // namespace LinePosting

} // namespace tavrix
