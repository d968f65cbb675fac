-- RADIOLOGY..spMRI_ResultMaster
-- The patients who have a stored result in a department, by name, for the
-- result inquiry: those with a result under an admission number that begins
-- with the text, or whose surname begins with it (a backquote counts as an
-- apostrophe). Results of cancelled requests cannot be reopened and do not count.
-- @RevenueID: the department of the examinations
-- @Criteria: the admission number or surname typed ('' lists every patient with a result)
-- @SearchType: '0' admission number, '1' surname
-- returns: HospNum, LastName, FirstName, MiddleName
-- when: @SearchType = '0'
SELECT m.HospNum, m.LastName, isnull(m.FirstName, '') AS FirstName, isnull(m.MiddleName, '') AS MiddleName
FROM PATIENT_DATA..tbMaster m
WHERE m.HospNum IN (SELECT res.HospNum
                    FROM RADIOLOGY..tbMRIResult res
                    JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
                    WHERE r.RevenueID = @RevenueID AND r.Status <> 'R'
                      AND res.IDNum >= trim(@Criteria) AND res.IDNum < trim(@Criteria) || char(1114111))
ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum;
-- when: @SearchType <> '0'
SELECT m.HospNum, m.LastName, isnull(m.FirstName, '') AS FirstName, isnull(m.MiddleName, '') AS MiddleName
FROM PATIENT_DATA..tbMaster m
WHERE m.LastName >= replace(trim(@Criteria), '`', '''')
  AND m.LastName < replace(trim(@Criteria), '`', '''') || char(1114111)
  AND EXISTS (SELECT 1
              FROM RADIOLOGY..tbMRIResult res
              JOIN RADIOLOGY..tbMRIRequest r ON r.RequestNum = res.RequestNum
              WHERE res.HospNum = m.HospNum AND r.RevenueID = @RevenueID AND r.Status <> 'R')
ORDER BY m.LastName, m.FirstName, m.MiddleName, m.HospNum;
