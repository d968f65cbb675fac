#pragma once

#include "data/components/Records.h"
#include "ui/Prompts.h"

#include <QString>

#include <functional>

namespace tavrix::Ui {
class ChargeGrid;
}

namespace tavrix {

class DrugInfo;
class SuppliesList;

// The look-ups that Enter runs in the charge grid's department and code cells
// of the request entry screens: revenue codes, exams (priced, with the
// duplicate check and the already-charged warning), readers' fees and stock
// items. The screens differ in what the settings say.
class ChargeLookup {
public:
    enum class FeeEntry {
        Dialog,     // the fee box asks for the amount, then the cursor moves on
        AmountCell, // the cursor lands on the amount cell, where the clerk types the fee
    };

    struct Settings {
        // The patient key (admission or OPD number) for the already-charged warning.
        std::function<QString()> patientKey;
        // The exam's rate for this patient, from the record the search filled.
        std::function<double(const OtherRevenueRecord&, const CTExamRecord&)> rate;
        Ui::Icon searchFailureIcon = Ui::Icon::None; // a search that fails for another reason than no row
        FeeEntry feeEntry = FeeEntry::Dialog;
        QString feeNamePrefix = QStringLiteral("DR. ");
        bool feeQuantityOne = true; // the fee line's quantity: "1", or emptied
        bool supplyPriceIn = true;  // the in-patient selling price, else the out-patient one
        // Whether an exam's look-up warns that the patient's bill already holds it.
        bool warnIfAlreadyCharged = true;
        // Whether an exam search that fails for another reason than no row
        // says why itself; otherwise it only fails ("Invalid Code" follows).
        bool searchFailureMessage = true;
        // When set, asked at each supply look-up in place of supplyPriceIn
        // (a screen whose patient type decides the price).
        std::function<bool()> supplyPriceInNow;
    };

    // What the screen hands over of what start-up set: the department, whose
    // own codes are its exams, and the stock components a supply is found in.
    struct Sources {
        QString revenueId;
        SuppliesList* suppliesList = nullptr;
        DrugInfo* drugInfo = nullptr;
    };

    ChargeLookup(Ui::ChargeGrid& grid, Sources sources, Settings settings);

    // The grid's look-up hook: Enter in a look-up column.
    void lookUp(int row, int column, const QString& typed);

    bool department(int row, const QString& typed);
    bool exam(int row, const QString& typed);
    bool readerFee(int row, const QString& typed);
    bool supply(int row, const QString& typed);

    static QString properCase(const QString& text);

private:
    Ui::ChargeGrid& grid_;
    Sources sources_;
    Settings settings_;
};

} // namespace tavrix
