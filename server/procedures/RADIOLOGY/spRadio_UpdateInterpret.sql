-- RADIOLOGY..spRadio_UpdateInterpret
-- Changes an interpretation template: description, section and text. Its code
-- and department stay. A code that no template holds (deleted meanwhile, or
-- never saved) is an error, never a change that silently reaches nothing.
-- @RevenueID: the department (kept as stored)
-- @Code: the template's code
-- @Description: the name shown in lists
-- @SectionID: the section ('' none)
-- @Interpretation: the template text (apostrophes as backquotes)
-- returns: nothing
SELECT raise_error('There is no interpretation template ' || trim(@Code) || ' to change.')
WHERE NOT EXISTS (SELECT 1 FROM RADIOLOGY..tbMRIInterpretation WHERE Code = trim(@Code));
UPDATE RADIOLOGY..tbMRIInterpretation
SET Description = @Description, SectionID = trim(@SectionID), Interpretation = @Interpretation
WHERE Code = trim(@Code);
