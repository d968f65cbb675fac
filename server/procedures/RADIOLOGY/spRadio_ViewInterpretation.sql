-- RADIOLOGY..spRadio_ViewInterpretation
-- A department's interpretation templates whose code begins with the text or
-- whose description holds it, by description, for the templates' upkeep.
-- @RevenueID: the department
-- @Search: the text typed ('' lists them all)
-- returns: Code, Description
SELECT Code, Description
FROM RADIOLOGY..tbMRIInterpretation
WHERE RevenueID = @RevenueID
  AND (trim(@Search) = ''
       OR (Code >= trim(@Search) AND Code < trim(@Search) || char(1114111))
       OR instr(upper(Description), upper(trim(@Search))) > 0)
ORDER BY Description, Code;
