@echo off
rem Reads the settings of the KQ (its EEPROM) into temp.hex in the current folder.
rem The editor starts it as: start cmd /k "bin\read_settings.bat", in the folder of temp.hex.
setlocal DisableDelayedExpansion
rem avrdude and its configuration come from avr\bin beside the editor when they are there,
rem else avrdude is taken from the PATH with its own configuration.
set "AVRDUDE=avrdude"
set "AVRCONF="
if exist "%~dp0..\avr\bin\avrdude.exe" set "AVRDUDE=%~dp0..\avr\bin\avrdude.exe"
if exist "%~dp0..\avr\bin\avrdude.conf" set "AVRCONF=%~dp0..\avr\bin\avrdude.conf"

if defined AVRCONF (
    "%AVRDUDE%" -C "%AVRCONF%" -p m1284p -P usb -c usbasp -U eeprom:r:temp.hex:i
) else (
    "%AVRDUDE%" -p m1284p -P usb -c usbasp -U eeprom:r:temp.hex:i
)
if errorlevel 1 (
    echo.
    echo Reading from the KQ failed: see avrdude's messages above.
) else (
    echo.
    echo The settings were read from the KQ.
)
endlocal
