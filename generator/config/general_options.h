// The [General Options] of the main configuration file.
#pragma once

class CContract;
struct ConfigLoader;

// Reads the further files' paths into the loader, and the formats, page size, tree and title
// formats, description formats and option flags into the template contract.
void LoadGeneralOptions(ConfigLoader& loader, CContract& contract);
