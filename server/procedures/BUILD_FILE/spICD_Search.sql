-- BUILD_FILE..spICD_Search
-- The ICD-10 list: codes that begin with the filter, and codes whose
-- description has a word that begins with it ("CYST" finds OVARIAN CYST); an
-- exact code first, then codes, then descriptions that begin with the filter;
-- at most 200 rows. Words are told apart by blanks, brackets, hyphens, slashes
-- and commas. Sex names the sex a code must not be used for (M: a
-- female-only code, F: a male-only code).
-- @Filter: the start of an ICD-10 code, or the start of a word of the description ('' lists all)
-- returns: Code, Description, Sex, AppliesTo
-- when: @Filter = ''
SELECT Code, Description, coalesce(Sex, '') AS Sex,
       CASE Sex WHEN 'M' THEN 'FEMALE ONLY' WHEN 'F' THEN 'MALE ONLY' ELSE '' END AS AppliesTo
FROM BUILD_FILE..tbICDDiagMain
ORDER BY Code
LIMIT 200;
-- when: @Filter <> ''
SELECT Code, Description, coalesce(Sex, '') AS Sex,
       CASE Sex WHEN 'M' THEN 'FEMALE ONLY' WHEN 'F' THEN 'MALE ONLY' ELSE '' END AS AppliesTo
FROM BUILD_FILE..tbICDDiagMain
WHERE (Code >= @Filter AND Code < @Filter || char(1114111))
   -- The plain containment test first: the word test runs only on the few rows that pass it.
   OR (Description LIKE '%' || replace(replace(replace(@Filter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\'
       AND ' ' || replace(replace(replace(replace(replace(Description, '(', ' '), ')', ' '), '-', ' '), '/', ' '), ',', ' ')
           LIKE '% ' || replace(replace(replace(@Filter, '\', '\\'), '%', '\%'), '_', '\_') || '%' ESCAPE '\')
ORDER BY CASE WHEN Code = @Filter THEN 0
              WHEN Code >= @Filter AND Code < @Filter || char(1114111) THEN 1
              WHEN Description >= @Filter COLLATE NOCASE
                   AND Description < (@Filter || char(1114111)) COLLATE NOCASE THEN 2
              ELSE 3 END,
         Code
LIMIT 200;
