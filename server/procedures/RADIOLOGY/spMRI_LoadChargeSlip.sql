-- RADIOLOGY..spMRI_LoadChargeSlip
-- The lines of a charge slip that are still to be cancelled: every line not
-- cancelled yet, in all four departments, the department's examinations
-- first, then readers' fees, supplies and medicines. The cancellation screen
-- reads the columns by name: request number, code, description,
-- quantity, amount ("0.00"), department, stock location and inventory code
-- (both empty for examinations and readers' fees).
-- @RevenueID: the department whose examinations come first (MI)
-- @RefNum: charge slip number (blanks around it are ignored)
-- returns: Request #, Code, Description, Qty, Amount, Dept, Location, Inventory Code
SELECT r.RequestNum AS "Request #", r.ItemID AS "Code", coalesce(r.Description, '') AS "Description",
       r.Quantity AS "Qty", printf('%.2f', r.Amount) AS "Amount", r.RevenueID AS "Dept",
       coalesce(r.LocationID, '') AS "Location", coalesce(r.InvCode, '') AS "Inventory Code"
FROM RADIOLOGY..tbMRIRequest r
WHERE r.RefNum = trim(@RefNum) AND r.Status <> 'R'
ORDER BY CASE WHEN r.RevenueID = @RevenueID THEN 0 WHEN r.RevenueID = 'MD' THEN 1
              WHEN r.RevenueID = 'MS' THEN 2 WHEN r.RevenueID = 'MZ' THEN 3 ELSE 4 END,
         r.RequestNum;
