#pragma once

#include "tests/rawprint/capturedjobs.h"

// The jobs the test printer's raw queue captured.

inline QDir CaptureDir()
{
    return QDir(qEnvironmentVariable("KERTAPOS_RAW_CAPTURE"));
}

inline QList<QByteArray> TakeJobs()
{
    return TakeCapturedJobs(CaptureDir());
}

inline int JobCount()
{
    return CapturedJobFiles(CaptureDir()).size();
}
