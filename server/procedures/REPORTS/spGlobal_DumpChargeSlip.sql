-- REPORTS..spGlobal_DumpChargeSlip
-- Adds one printable line to the user's rows of REPORTS..tbChargeSlip, which
-- the assessment slip templates read; the texts are kept as the screen shows
-- them. The screens empty the user's rows before a slip, so lines of two
-- slips never mix. A line without a user is refused: no one could clear it.
-- @ItemID: code
-- @Description: description as shown
-- @Quantity: quantity
-- @UnitPrice: unit price (empty for a reader's fee)
-- @Amount: amount
-- @UserID: employee code of the user printing
-- @RefNum: slip or assessment number (the screens send it empty)
-- returns: nothing
-- when: trim(@UserID) = ''
SELECT raise_error('A charge slip line needs the user who prints it.');
INSERT INTO REPORTS..tbChargeSlip (UserID, ItemID, Description, Quantity, UnitPrice, Amount, RefNum, TransDate)
VALUES (trim(@UserID), @ItemID, @Description, @Quantity, @UnitPrice, @Amount, @RefNum, getdate());
