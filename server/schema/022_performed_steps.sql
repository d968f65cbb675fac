-- What the scanner reports of an examination (DICOM Modality Performed
-- Procedure Step): started, completed or stopped, kept beside the request; the
-- request's own status is not changed. A completed examination leaves the
-- scanner's worklist.
CREATE TABLE RADIOLOGY..tbMRIPerformedStep (
    StepUID         TEXT PRIMARY KEY,                -- the step's SOP Instance UID
    RequestNum      TEXT NOT NULL COLLATE NOCASE,    -- the accession number
    Status          TEXT NOT NULL,                   -- IN PROGRESS, COMPLETED or DISCONTINUED
    StationAETitle  TEXT,
    StartDate       DATETIME,
    EndDate         DATETIME,
    Reason          TEXT,                            -- why a step was stopped
    UpdatedDate     DATETIME NOT NULL
);
CREATE INDEX RADIOLOGY..ixPerformedStepRequest ON RADIOLOGY..tbMRIPerformedStep(RequestNum);
