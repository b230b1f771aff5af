; Fonts displayer: shows the exported screen ($2800) in the exported character set ($2000) on a background that
; contrasts with the colour number stored in the screen block's last byte ($2BFF). A key press brings back the
; normal screen, character set and colours and returns to BASIC.

Charset    = $2000
Screen     = $2800
ColourByte = $2BFF
ColourRam  = $D800
CursorColour = $0286        ; the KERNAL's text colour

.include "kernal.inc"

.segment "LOADADDR"
        .word   $1F00

.segment "CODE"
start:
        lda     $D018
        sta     saved
        lda     $D020
        sta     saved + 1
        lda     $D021
        sta     saved + 2

        ; VIC memory: screen $2800 (10 * $0400) in bits 4-7, character set $2000 (4 * $0800) in bits 1-3
        lda     #((Screen / $0400) << 4) | ((Charset / $0800) << 1)
        sta     $D018
        lda     ColourByte
        and     #$0F
        tax
        lda     contrast,x
        sta     $D020
        sta     $D021
        txa
        jsr     fillColour

wait:   jsr     GETIN
        beq     wait

        lda     saved
        sta     $D018
        lda     saved + 1
        sta     $D020
        lda     saved + 2
        sta     $D021
        lda     CursorColour
        ; falls through: the text screen comes back in the text colour

; Fills the 1000 bytes of colour RAM with A.
fillColour:
        ldx     #0
:       sta     ColourRam,x
        sta     ColourRam + $100,x
        sta     ColourRam + $200,x
        sta     ColourRam + $2E8,x
        inx
        bne     :-
        rts

; Background for each colour: black behind the light colours, white behind the dark ones.
contrast:
        .byte   1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0

saved:  .res    3
