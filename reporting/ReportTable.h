#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace tavrix {

// A top-level table of a filled report body as it was read: its rows and cells,
// each cell as HTML for Qt's rich text and, when it holds nothing but text,
// line breaks and inline formatting, also as the plain text Qt makes of it, so
// the engine can lay such rows out itself.
struct ReportTable {
    struct Cell {
        QString tag, attributes, width, inner;
        int colspan = 1, rowspan = 1, textLength = 0;
        bool plain = true;
        // White space collapsed as Qt's HTML import does it; <br/> as a line separator.
        QString text;
        // Where each run of text in one element ends in `text`.
        QList<int> runEnds;
        // The cell's markup with every run as one mark: cells with the same
        // skeleton (and tag and attributes) look alike.
        QString skeleton;
    };
    struct Row {
        QString attributes;
        std::vector<Cell> cells;
        bool keepWithNext = false;
        int look = -1; // which look of the engine's own table rows, when it lays them out
    };

    QString attributes, width;
    std::vector<Row> head, rows;
};

} // namespace tavrix
