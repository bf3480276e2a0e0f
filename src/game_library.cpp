// The game library: its subsystems register their types from their own files.
