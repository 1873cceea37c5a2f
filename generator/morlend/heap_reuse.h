// How the generator's heap is kept between contracts.
#pragma once

// Keeps the heap a deleted contract freed for the next one, instead of handing it back to the
// system after each contract and faulting it in again: the heap grows to what the largest
// contract needs and stays there, so peak memory is unchanged. Small freed blocks are merged
// as they are freed rather than all at once later. Without glibc nothing changes.
void KeepFreedHeapForNextContract();
