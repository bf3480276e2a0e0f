#pragma once

// The savers of the game's records: one file each in the persistent data folder.
//   IDataSaver<T>          Save, Load, Delete
//   FileSaver<T>           file naming, plain text streams, deletion
//   JsonSaver<T>           the record as compact JSON text
//   EncryptedJsonSaver<T>  that text enciphered with a key of the device identifier

#include "persistence/data_saver.h"
#include "persistence/encrypted_json_saver.h"
#include "persistence/file_saver.h"
#include "persistence/json_saver.h"
#include "persistence/save_streams.h"
