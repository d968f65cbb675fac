-- The Study Instance UID the scanner's worklist gave a request, kept so that
-- it is the same at every query, whatever the UID root is later: the images
-- and the report are matched by it.
CREATE TABLE RADIOLOGY..tbMRIStudyUID (
    RequestNum        TEXT PRIMARY KEY COLLATE NOCASE,
    StudyInstanceUID  TEXT NOT NULL UNIQUE,
    CreatedDate       DATETIME NOT NULL
);
