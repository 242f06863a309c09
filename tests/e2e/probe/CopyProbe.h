#pragma once
// The probe's copy seam: "copy hold NAME" makes every copy and move started from then on write
// its files one block per release of the driver's named semaphore NAME; "copy held" answers
// "held=1" while a block waits for its release and "blocks=N" for the blocks written. True when
// the request is one of them, with the answer's lines.
#include <string>

bool CopyProbeAnswer(const std::wstring& request, std::wstring& answer);
