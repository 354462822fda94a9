@echo off
rem Writes temp.hex from the current folder into the KQ's EEPROM; avrdude checks it afterwards.
rem The editor starts it as: start cmd /k "bin\write_settings.bat", after writing temp.hex.
setlocal DisableDelayedExpansion
rem avrdude and its configuration come from avr\bin beside the editor when they are there,
rem else avrdude is taken from the PATH with its own configuration.
set "AVRDUDE=avrdude"
set "AVRCONF="
if exist "%~dp0..\avr\bin\avrdude.exe" set "AVRDUDE=%~dp0..\avr\bin\avrdude.exe"
if exist "%~dp0..\avr\bin\avrdude.conf" set "AVRCONF=%~dp0..\avr\bin\avrdude.conf"

if defined AVRCONF (
    "%AVRDUDE%" -C "%AVRCONF%" -p m1284p -P usb -c usbasp -U eeprom:w:temp.hex:i
) else (
    "%AVRDUDE%" -p m1284p -P usb -c usbasp -U eeprom:w:temp.hex:i
)
if errorlevel 1 (
    echo.
    echo Sending to the KQ failed: see avrdude's messages above. Send the settings again.
) else (
    echo.
    echo The settings were written into the KQ and checked.
)
endlocal
