-- More requests waiting in the pending list, so that every way through it
-- has a case: out-patients of company accounts (the in-patients and the HMO
-- member are in the first script), a clinic request for two exams under one
-- reference, and a request for the same exam twice (both wrists).
INSERT INTO RADIOLOGY..tbNurseRequest (RevenueID, PatientType, HospNum, IDNum, ItemID, Quantity, Amount, DoctorID, RequestingNurse, Remarks, RequestRef, RequestDate, Status)
SELECT 'MI', 'O', r.h, r.i, r.item, r.q, r.q * o.RateA, r.doc, r.nurse, r.remarks, r.ref,
       datetime(getdate(), r.mins || ' minutes'), 'P'
FROM (SELECT '000127' AS h, 'OPD260207' AS i, 'MRI001' AS item, 1 AS q, '1002' AS doc, 'RN MAY DE LEON' AS nurse,
             'Recurrent headaches; the patient''s MRA follows the plain study.' AS remarks, 'OC-2601-0115' AS ref, -15 AS mins, 1 AS seq
      UNION ALL SELECT '000127', 'OPD260207', 'MRI012', 1, '1002', 'RN MAY DE LEON',
             'Recurrent headaches; the patient''s MRA follows the plain study.', 'OC-2601-0115', -15, 2
      UNION ALL SELECT '000121', 'OPD260201', 'MRI018', 2, '1003', 'RN LIZA TAN',
             'Both wrists; take the left wrist''s cast off before the scan.', 'OC-2601-0116', -10, 3) r
JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherRevenueID = r.item
ORDER BY r.seq;
