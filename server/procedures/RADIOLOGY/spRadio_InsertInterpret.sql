-- RADIOLOGY..spRadio_InsertInterpret
-- Adds an interpretation template. The code "NEW" takes the department's next
-- free code: the department, then the lowest number from 1 up, four digits at
-- least, that no template of the form department-and-digits holds (MI0007
-- after MI0001 to MI0006). Any other code is added as given, unless taken.
-- @RevenueID: the department
-- @Code: "NEW", or the code to add
-- @Description: the name shown in lists
-- @SectionID: the section ('' none)
-- @Interpretation: the template text (apostrophes as backquotes)
-- returns: nothing
SELECT raise_error('A template needs a code.') WHERE trim(@Code) = '';
SELECT raise_error('A template needs a department.') WHERE trim(@RevenueID) = '';
SELECT raise_error('Template code ' || trim(@Code) || ' is already in use.')
WHERE upper(trim(@Code)) <> 'NEW' AND EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIInterpretation WHERE Code = trim(@Code));
WITH used(n) AS (
    SELECT CAST(substr(Code, length(trim(@RevenueID)) + 1) AS INTEGER)
    FROM RADIOLOGY..tbMRIInterpretation
    WHERE upper(substr(Code, 1, length(trim(@RevenueID)))) = upper(trim(@RevenueID))
      AND length(Code) > length(trim(@RevenueID))
      AND trim(substr(Code, length(trim(@RevenueID)) + 1), '0123456789') = ''),
free(n) AS (
    SELECT min(c.n) FROM (SELECT 1 AS n UNION SELECT n + 1 FROM used) c
    WHERE c.n NOT IN (SELECT n FROM used))
INSERT INTO RADIOLOGY..tbMRIInterpretation (Code, RevenueID, Description, SectionID, Interpretation)
SELECT CASE WHEN upper(trim(@Code)) <> 'NEW' THEN trim(@Code)
            ELSE upper(trim(@RevenueID))
                 || CASE WHEN length(CAST(n AS TEXT)) < 4 THEN substr('000', 1, 4 - length(CAST(n AS TEXT))) ELSE '' END
                 || CAST(n AS TEXT) END,
       trim(@RevenueID), @Description, trim(@SectionID), @Interpretation
FROM free;
